#!/usr/bin/env python3
"""Writes the design data of Velbo's data-entry window from one table, so that the screen form and the
printout are the same paper:

  forms/旅費精算書.fmd                 job 2's paper (A3 landscape: the travel request on the left half,
                                       the travel-expense settlement on the right half, one record a page)
  forms/sample/旅費精算書.niv          a filled record for it
  forms/layout/TabSheet1.txt .. 3.txt  the field labels and check boxes of the three tabs, each box lying
                                       on the data box that the form draws for the same field

The boxes of tab 1 are read from the data commands of forms/年次有給休暇届.fmd; those of tabs 2 and 3 are the
data boxes drawn below. With --pictures BUILD_DIR it also draws the pictures forms/layout/TabSheet1.png ..3.png:
each form is rendered with empty values by BUILD_DIR/bin/render_job (Pavisk's own page pipeline) at
10 dots per millimetre, and the rectangle of the paper that the tab shows is cut out and scaled to 4 pixels
per millimetre (ImageMagick's convert). All names and numbers of the sample are invented.

Run from anywhere: python3 scripts/make_velbo_forms.py [--pictures build]"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_samples import Form, GOT  # noqa: E402  (the form writer of the sample jobs)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
FORMS = os.path.join(ROOT, 'forms')
LAYOUT = os.path.join(FORMS, 'layout')
GRAY = 15724527
PX_PER_MM = 4        # the pictures' scale
RENDER_DPI = 254     # 10 dots per millimetre: the crop falls on whole dots

# --------------------------------------------------------------------------------------------
# The column lists of the two jobs' tables; field n of a print record is column n - 1
# (field 1 is the company).
# --------------------------------------------------------------------------------------------
JOB1 = ('SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 '
        '終了年 終了月 終了日 期間 事由 備考').split()
JOB2 = ('SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 開始時 '
        '開始分 直行 終了年 終了月 終了日 終了時 終了分 直帰 期間 出張先 連絡先部課 連絡先相手 連絡先電話 連絡先内線 '
        '出張目的 前受金有無 前受金額 報告書有無 期限年 期限月 期限日').split()
for n in range(1, 18):
    JOB2 += ['年月a%d' % n, '明細%d' % n, '手段%d' % n, '交通費%d' % n]
JOB2 += ['交通費計', '残業有無']
for n in range(1, 8):
    JOB2 += ['年月b%d' % n, '休日残業%d' % n, '手当金額%d' % n]
JOB2 += ['手当計']
for n in range(1, 8):
    JOB2 += ['年月c%d' % n, '宿泊場所%d' % n, '宿泊費%d' % n]
JOB2 += '宿泊費計 その他 その他費用計 総合計 前受金 請求金額 払戻金額'.split()
assert len(JOB1) == 19 and len(JOB2) == 155


def field_no(columns, name):
    return columns.index(name) + 1


# --------------------------------------------------------------------------------------------
# What each field is on the window: kind, type, read-only, length x lines, group, sub-group, NumPlus,
# choices; the check boxes with their stored value and caption.
# --------------------------------------------------------------------------------------------
MEANS = ',鉄道,船,航空機,バス等,その他'
DAYKIND = ',休日,残業'


class Item:
    def __init__(self, field, kind, type_='tyAlpha', length=16, lines=1, ro=False, group=0, sub=0, plus=True,
                 items='', name=None, cls='Label', true_value='', caption='', visible=True):
        self.field, self.kind, self.type, self.length, self.lines, self.ro = field, kind, type_, length, lines, ro
        self.group, self.sub, self.plus, self.items, self.name, self.cls = group, sub, plus, items, name, cls
        self.true_value, self.caption, self.visible = true_value, caption, visible
        self.taborder = 0
        self.box = None          # x, y, w, h in mm, the data box of the form
        self.align, self.size = 'L', 10


def date_items(prefix, names, field_prefix):
    return [Item(field_prefix + u, 'asPanel', ro=True, name=prefix + e) for u, e in zip('年月日', names)]


def profile_items():
    return [Item('所属組織名', 'asMemo', length=32, lines=2, ro=True), Item('社員番号', 'asLeftEdit', 'tyNum', ro=True),
            Item('氏名', 'asLeftEdit', ro=True)]


YMD = ('Year', 'Month', 'Day')


def tab1_items():
    return ([Item('申請番号', 'asLeftEdit', 'tyNum', 12), Item('期間', 'asSaNum', 'TyAll', 2),
             Item('事由', 'asMemo', length=64, lines=5), Item('備考', 'asMemo', length=64, lines=5)] +
            profile_items() + date_items('Y_', YMD, '申請') + date_items('Y_Start_', YMD, '開始') +
            date_items('Y_End_', YMD, '終了'))


def tab2_items():
    return ([Item('申請番号', 'asLeftEdit', 'tyNum', 12), Item('連絡先部課', 'asLeftEdit', length=36),
             Item('連絡先相手', 'asLeftEdit', length=16), Item('連絡先電話', 'asLeftEdit', 'tyTel', 13),
             Item('連絡先内線', 'asLeftEdit', 'tyTel', 13), Item('期間', 'asCenterEdit', 'tyNum', 3),
             Item('前受金額', 'asSaNum', 'tyComma', 8, visible=False), Item('出張先', 'asMemo', length=32, lines=2),
             Item('出張目的', 'asMemo', length=32, lines=2)] + profile_items() +
            date_items('S_', YMD, '申請') + date_items('S_Start_', YMD, '開始') + date_items('S_End_', YMD, '終了') +
            date_items('S_Kigen_', YMD, '期限') +
            [Item(f, 'asPanel', ro=True, name=n) for f, n in (('開始時', 'S_Start_Hour'), ('開始分', 'S_Start_Minute'),
                                                              ('終了時', 'S_End_Hour'), ('終了分', 'S_End_Minute'))] +
            [Item(f, 'asPanel', cls='CheckBox', name='xdb2CheckBox%d' % k, true_value=v, caption=c, visible=k != 3)
             for k, f, v, c in ((1, '直行', '直行', '直行'), (2, '直帰', '直帰', '直帰'), (3, '前受金有無', '有', '有'),
                                (4, '報告書有無', '有', '有'))])


def tab3_items():
    items = []
    for letter, cell, rows in (('a', 'xdb2S_MMDD', 17), ('b', 'xdb2S2MMDD', 7), ('c', 'xdb2S3MMDD', 7)):
        items += [Item('年月%s%d' % (letter, n), 'asPanel', name=cell + str(n)) for n in range(1, rows + 1)]
    for n in range(1, 18):
        items += [Item('明細%d' % n, 'asCenterEdit', length=24), Item('手段%d' % n, 'asComboBox', items=MEANS),
                  Item('交通費%d' % n, 'asSaNum', 'tyComma', 8, group=1, sub=1)]
    for n in range(1, 8):
        items += [Item('休日残業%d' % n, 'asComboBox', items=DAYKIND),
                  Item('手当金額%d' % n, 'asSaNum', 'tyComma', 8, group=2, sub=1),
                  Item('宿泊場所%d' % n, 'asCenterEdit', length=16),
                  Item('宿泊費%d' % n, 'asSaNum', 'tyComma', 8, group=3, sub=1)]
    items += [Item('その他', 'asMemo', length=32, lines=2), Item('その他費用計', 'asSaNum', 'tyComma', 8, group=5, sub=1),
              Item('交通費計', 'asLeftEdit', 'tyComma', ro=True, group=5, sub=1),
              Item('手当計', 'asLeftEdit', ro=True, group=5, sub=1),
              Item('宿泊費計', 'asLeftEdit', ro=True, group=5, sub=1),
              Item('総合計', 'asLeftEdit', ro=True, group=6, sub=1),
              Item('前受金', 'asLeftEdit', 'tyNum', ro=True, group=7, sub=1, plus=False),
              Item('請求金額', 'asLeftEdit', 'tyComma', ro=True, group=7, sub=1),
              Item('払戻金額', 'asLeftEdit', 'tyComma', ro=True),
              Item('残業有無', 'asPanel', cls='CheckBox', name='xdb2CheckBox5', true_value='有', caption='有')]
    for it in items:
        if it.field in TOTALS:
            it.name = it.field
    return items


TOTALS = ('交通費計', '手当計', '宿泊費計', 'その他費用計', '総合計', '前受金', '請求金額', '払戻金額')
EDITS = ('asLeftEdit', 'asCenterEdit', 'asRightEdit', 'asSaNum', 'asMemo')


def order_items(items, columns, tab_list):
    """Items in column order; names for the plain labels; F_Taborder as the window's tab order gives it:
    the editable labels that get a generated edit and the check boxes, in the order of tab_list."""
    items.sort(key=lambda it: columns.index(it.field))
    k = 0
    for f in tab_list:
        for it in items:
            if it.field == f and (it.cls == 'CheckBox' or (it.kind in EDITS and not it.ro)):
                k += 1
                it.taborder = k
    return items


def ime(it):
    if it.cls == 'CheckBox' or it.ro or it.kind not in EDITS:
        return 'tpDisable'
    return 'tpHira' if it.type == 'tyAlpha' and it.kind != 'asSaNum' else 'tpClose'


# --------------------------------------------------------------------------------------------
# The paper of job 2. fld() draws a field's data box and records it for the field's label.
# --------------------------------------------------------------------------------------------
class PaperForm(Form):
    def __init__(self, columns, items):
        super().__init__()
        self.columns = columns
        self.by_field = {it.field: it for it in items}
        self.drawn = set()

    def fld(self, name, x, y, w, h, size=10, ha=None, label=True, **kw):
        it = self.by_field.get(name)
        if ha is None:
            ha = {'asCenterEdit': 'CENTER', 'asSaNum': 'RIGHT'}.get(it.kind if it else '', 'LEFT')
        if (it and it.type == 'tyComma') or name in TOTALS:
            kw.setdefault('kind', 'NC')
            ha = 'RIGHT'
        box = (round(x, 2), round(y, 2), round(w, 2), round(h, 2))
        self.data(*box, field_no(self.columns, name), size=size, ha=ha, **kw)
        self.drawn.add(name)
        if label:
            assert it.box is None, name
            it.box, it.align, it.size = box, ha[0], size

    def caption(self, x, y, w, h, t, size=10, fill=True, **kw):
        if fill:
            self.fill(x, y, w, h)
        self.text(x, y, w, h, t, size=size, sw='FIX', **kw)

    def ymd(self, prefix, x, y, h, size=11, yw=16, mw=9):
        """Year, month and day boxes with the units printed after them; answers the right edge."""
        for unit, w in zip('年月日', (yw, mw, mw)):
            self.fld(prefix + unit, x, y, w, h, size=size, ha='RIGHT')
            self.text(x + w, y, 6, h, unit, size=size - 1, sw='FIX')
            x += w + 6
        return x

    def grid(self, x, y, cols, rows, width=5):
        """Lines inside the box (x, y, cols[-1], rows[-1]) at the relative positions; the frame bold."""
        for c in cols[:-1]:
            self.line(x + c, y, 0, rows[-1], width)
        for r in rows[:-1]:
            self.line(x, y + r, cols[-1], 0, width)
        self.rect(x, y, cols[-1], rows[-1], 10)


def request(f):
    """The travel request 出張申請書, left half of the paper."""
    f.comment('出張申請書（左半分）')
    f.text(14, 12, 182, 12, '出　張　申　請　書', size=20, style='Bold', sw='FIX')
    f.line(60, 25, 90, 0, 8)
    f.data(14, 30, 100, 7, 1, size=12, ha='LEFT', m=(0, 0, 0, 0))  # the company
    f.text(124, 30, 16, 7, '申請日', size=10, ha='LEFT', sw='FIX')
    f.ymd('申請', 140, 30, 7, size=11)
    f.text(124, 38, 16, 7, '申請番号', size=10, ha='LEFT', sw='FIX')
    f.fld('申請番号', 140, 38, 56, 7, size=11)
    f.line(140, 45, 56, 0, 3)
    # the applicant
    f.fill(14, 50, 30, 24)
    f.fill(94, 64, 22, 10)
    f.rect(14, 50, 182, 24, 10)
    f.line(14, 64, 182, 0, 5)
    f.line(44, 50, 0, 24, 5)
    f.line(94, 64, 0, 10, 5)
    f.line(116, 64, 0, 10, 5)
    f.text(14, 50, 30, 14, '所属組織名', size=11, sw='FIX')
    f.fld('所属組織名', 44, 50, 152, 14, size=12, m=(2, 2, 0, 0))
    f.text(14, 64, 30, 10, '社員番号', size=11, sw='FIX')
    f.fld('社員番号', 44, 64, 50, 10, size=12, m=(2, 2, 0, 0))
    f.text(94, 64, 22, 10, '氏　名', size=11, sw='FIX')
    f.fld('氏名', 116, 64, 80, 10, size=13, m=(2, 2, 0, 0))
    f.text(14, 78, 182, 8, '下記のとおり出張を申請します。', size=11, ha='LEFT', sw='FIX')
    # the trip: rows 出張期間 20, 出張先 14, 出張目的 14, 連絡先 20, 前受金 10, 報告書 10
    top = 88
    rows = [20, 34, 48, 68, 78, 88]
    f.fill(14, top, 30, rows[-1])
    f.fill(160, top, 36, 10)
    f.fill(44, top + 48, 16, 20)
    f.fill(144, top + 48, 16, 20)
    f.fill(84, top + 68, 20, 20)
    f.grid(14, top, [30, 182], rows)
    f.line(160, top, 0, 20, 5)
    f.line(44, top + 10, 116, 0, 2, kind='DASH')
    f.line(160, top + 10, 36, 0, 5)
    for c in (60, 144, 160):
        f.line(c, top + 48, 0, 20, 5)
    f.line(44, top + 58, 152, 0, 3)
    f.line(84, top + 68, 0, 20, 5)
    f.line(104, top + 68, 0, 20, 3)
    for (r0, r1), cap in zip(zip([0] + rows, rows), ['出張期間', '出　張　先', '出張目的', '連　絡　先', '前　受　金', '報　告　書']):
        f.text(14, top + r0, 30, r1 - r0, cap, size=11, sw='FIX')
    for k, (word, when, check) in enumerate((('自', '開始', '直行'), ('至', '終了', '直帰'))):
        y = top + 10 * k
        f.text(44, y, 8, 10, word, size=12, sw='FIX')
        x = f.ymd(when, 52, y, 10)
        for unit, suffix in (('時', '時'), ('分', '分')):
            f.fld(when + unit, x, y, 9, 10, size=11, ha='RIGHT')
            f.text(x + 9, y, 6, 10, suffix, size=10, sw='FIX')
            x += 15
        f.fld(check, 136, y + 2.5, 22, 5, size=10, kind='SEL', t=check, ha='CENTER', m=(0, 0, 0, 0))
    f.text(160, top, 36, 10, '期　間', size=11, sw='FIX')
    f.fld('期間', 160, top + 10, 24, 10, size=13)
    f.text(184, top + 10, 12, 10, '日間', size=10, ha='LEFT', sw='FIX')
    f.fld('出張先', 44, top + 20, 152, 14, size=12, m=(2, 2, 0, 0))
    f.fld('出張目的', 44, top + 34, 152, 14, size=12, m=(2, 2, 0, 0))
    for k, (cap1, fld1, cap2, fld2) in enumerate((('部　課', '連絡先部課', '相　手', '連絡先相手'),
                                                    ('電　話', '連絡先電話', '内　線', '連絡先内線'))):
        y = top + 48 + 10 * k
        f.text(44, y, 16, 10, cap1, size=10, sw='FIX')
        f.fld(fld1, 60, y, 84, 10, size=11, m=(2, 2, 0, 0))
        f.text(144, y, 16, 10, cap2, size=10, sw='FIX')
        f.fld(fld2, 160, y, 36, 10, size=11, m=(2, 2, 0, 0))
    y = top + 68
    f.fld('前受金有無', 51, y + 2.5, 26, 5, size=10, kind='SEL', t='有　・　無', ha='CENTER', m=(0, 0, 0, 0))
    f.text(84, y, 20, 10, '金　額', size=10, sw='FIX')
    f.fld('前受金額', 104, y, 40, 10, size=12, m=(1, 1, 0, 0))
    f.text(144, y, 8, 10, '円', size=10, sw='FIX')
    y = top + 78
    f.fld('報告書有無', 51, y + 2.5, 26, 5, size=10, kind='SEL', t='有　・　無', ha='CENTER', m=(0, 0, 0, 0))
    f.text(84, y, 20, 10, '提出期限', size=10, sw='FIX')
    f.ymd('期限', 106, y, 10)
    # approvals, under the part that the tab shows
    f.text(14, 184, 60, 8, '承認欄', size=10, ha='LEFT', sw='FIX')
    f.fill(108, 184, 88, 8)
    f.rect(108, 184, 88, 34, 10)
    f.line(108, 192, 88, 0, 5)
    for k, cap in enumerate(['部　長', '課　長', '係　長', '本　人']):
        if k:
            f.line(108 + 22 * k, 184, 0, 34, 5)
        f.text(108 + 22 * k, 184, 22, 8, cap, size=10, sw='FIX')
    f.text(14, 224, 182, 8, '※ 出張から戻りましたら、旅費精算書（右）と出張報告書を提出期限までに提出してください。',
           size=9, font=GOT, ha='LEFT', sw='FIX')


def settlement(f):
    """The travel-expense settlement 旅費精算書, right half of the paper."""
    f.comment('旅費精算書（右半分）')
    X = 224
    f.text(X, 12, 182, 12, '旅　費　精　算　書', size=20, style='Bold', sw='FIX')
    f.line(270, 25, 90, 0, 8)
    f.text(X, 30, 18, 7, '申請番号', size=10, ha='LEFT', sw='FIX')
    f.fld('申請番号', X + 18, 30, 56, 7, size=11, label=False)
    f.text(X + 80, 30, 14, 7, '氏　名', size=10, ha='LEFT', sw='FIX')
    f.fld('氏名', X + 94, 30, 88, 7, size=12, label=False)
    f.line(X + 18, 37, 56, 0, 3)
    f.line(X + 94, 37, 88, 0, 3)

    def heading(x, y, w, t):
        f.text(x, y, w, 6, t, size=10, font=GOT, style='Bold', ha='LEFT', sw='FIX')

    # 1. transport: No, 月日, 明細, 手段, 金額; a heading row, 17 rows, the total
    heading(X, 38, 60, '１．交通費')
    top, rh = 45, 6
    cols = [8, 30, 118, 146, 182]
    f.fill(X, top, 182, 7)
    f.fill(X, top + 7 + 17 * rh, 146, 7)
    f.line(X, top + 7 + rh, 182, 0, 2, count=16, py=rh)
    for c in cols[:-1]:
        f.line(X + c, top, 0, 7 + 17 * rh, 5)
    f.line(X + 146, top + 7 + 17 * rh, 0, 7, 5)
    f.line(X, top + 7, 182, 0, 5)
    f.line(X, top + 7 + 17 * rh, 182, 0, 5)
    f.rect(X, top, 182, 14 + 17 * rh, 10)
    for (c0, c1), cap in zip(zip([0] + cols, cols), ['No.', '月　日', '明　細（区間・用務）', '手　段', '金　額']):
        f.text(X + c0, top, c1 - c0, 7, cap, size=9, sw='FIX')
    for n in range(1, 18):
        y = top + 7 + (n - 1) * rh
        f.text(X, y, 8, rh, str(n), size=8, sw='FIX', color=0x808080)
        f.fld('年月a%d' % n, X + 8, y, 22, rh, size=10, ha='CENTER')
        f.fld('明細%d' % n, X + 30, y, 88, rh, size=10)
        f.fld('手段%d' % n, X + 118, y, 28, rh, size=10, ha='CENTER')
        f.fld('交通費%d' % n, X + 146, y, 36, rh, size=10, m=(1, 2, 0, 0))
    y = top + 7 + 17 * rh
    f.text(X, y, 146, 7, '交　通　費　計', size=10, sw='FIX', ha='RIGHT', m=(0, 4, 0, 0))
    f.fld('交通費計', X + 146, y, 36, 7, size=11, m=(1, 2, 0, 0))
    # 2. allowances and 3. lodging, side by side
    top = y + 7 + 10
    heading(X, top - 7, 30, '２．日当・手当')
    f.text(X + 30, top - 7, 22, 6, '休日・残業', size=8, ha='RIGHT', sw='FIX')
    f.fld('残業有無', X + 52, top - 7, 24, 6, size=9, kind='SEL', t='有　・　無', ha='CENTER', m=(0, 0, 0, 0))
    heading(X + 82, top - 7, 60, '３．宿泊費')
    for x, cols, caps, rows in ((X, [22, 46, 76], ['月　日', '区　分', '金　額'], ('b', '休日残業', '手当金額', '手当計', '手　当　計')),
                                (X + 82, [22, 66, 100], ['月　日', '宿　泊　場　所', '金　額'],
                                 ('c', '宿泊場所', '宿泊費', '宿泊費計', '宿　泊　費　計'))):
        w = cols[-1]
        f.fill(x, top, w, 7)
        f.fill(x, top + 7 + 7 * rh, cols[1], 7)
        f.line(x, top + 7 + rh, w, 0, 2, count=6, py=rh)
        for c in cols[:-1]:
            f.line(x + c, top, 0, 7 + 7 * rh, 5)
        f.line(x + cols[1], top + 7 + 7 * rh, 0, 7, 5)
        f.line(x, top + 7, w, 0, 5)
        f.line(x, top + 7 + 7 * rh, w, 0, 5)
        f.rect(x, top, w, 14 + 7 * rh, 10)
        for (c0, c1), cap in zip(zip([0] + cols, cols), caps):
            f.text(x + c0, top, c1 - c0, 7, cap, size=9, sw='FIX')
        letter, mid, amount, total, total_cap = rows
        for n in range(1, 8):
            y = top + 7 + (n - 1) * rh
            f.fld('年月%s%d' % (letter, n), x, y, 22, rh, size=10, ha='CENTER')
            f.fld('%s%d' % (mid, n), x + 22, y, cols[1] - 22, rh, size=10, ha='CENTER')
            f.fld('%s%d' % (amount, n), x + cols[1], y, w - cols[1], rh, size=10, m=(1, 2, 0, 0))
        y = top + 7 + 7 * rh
        f.text(x, y, cols[1], 7, total_cap, size=10, sw='FIX', ha='RIGHT', m=(0, 4, 0, 0))
        f.fld(total, x + cols[1], y, w - cols[1], 7, size=11, m=(1, 2, 0, 0))
    # 4. other costs
    top = y + 7 + 10
    heading(X, top - 7, 60, '４．その他')
    f.fill(X, top, 182, 7)
    f.grid(X, top, [146, 182], [7, 19])
    f.text(X, top, 146, 7, '内　　　容', size=9, sw='FIX')
    f.text(X + 146, top, 36, 7, '金　額', size=9, sw='FIX')
    f.fld('その他', X, top + 7, 146, 12, size=10, m=(2, 2, 0, 0))
    f.fld('その他費用計', X + 146, top + 7, 36, 12, size=11, m=(1, 2, 0, 0))
    # 5. the settlement
    top += 19 + 10
    heading(X, top - 7, 60, '５．精　算')
    w = 182 / 4
    f.fill(X, top, 182, 7)
    f.grid(X, top, [w, 2 * w, 3 * w, 182], [7, 17])
    for k, (cap, name) in enumerate((('総　合　計', '総合計'), ('前　受　金', '前受金'), ('請　求　金　額', '請求金額'),
                                     ('払　戻　金　額', '払戻金額'))):
        f.text(X + k * w, top, w, 7, cap, size=9, sw='FIX')
        f.fld(name, X + k * w, top + 7, w, 10, size=12, m=(1, 2, 0, 0))
    f.text(X, top + 19, 182, 6, '※ 払戻金額 ＝ 請求金額 － 前受金（前受金が多いときは負の額を返金してください）', size=8,
           font=GOT, ha='LEFT', sw='FIX')
    return top + 17


def travel_form(items):
    f = PaperForm(JOB2, items)
    f.lines.append('旅費精算書,1,H,,,,,,A3,SRT,0,0,')
    f.comment('項目 1 は会社名、項目 n は出張報告の表の列 n-1（１レコード＝１枚）')
    f.comment('Ａ３横：左半分が出張申請書、右半分が旅費精算書')
    request(f)
    f.line(210, 10, 0, 277, 1, color=0x808080, kind='DASH')
    bottom = settlement(f)
    missing = [c for c in JOB2[3:] if c not in f.drawn]
    assert not missing, missing
    return f.lines, bottom


# --------------------------------------------------------------------------------------------
# Tab 1: the boxes are the data boxes of the job-1 form.
# --------------------------------------------------------------------------------------------
def read_data_boxes(path):
    boxes = {}
    with open(path, encoding='cp932', newline='') as fh:
        for row in csv.reader(fh):
            if row and row[0].lower().startswith('prt_data_in_rect'):
                n = int(row[28])
                boxes.setdefault(n, (tuple(float(v) for v in row[1:5]), row[11][0].upper(), int(row[7])))
    return boxes


def fmt(v):
    return ('%.2f' % v).rstrip('0').rstrip('.') if isinstance(v, float) else str(v)


COLUMNS = ['Name', 'Class', 'FieldName', 'Kind', 'Type', 'Length', 'Lines', 'ReadOnly', 'Visible', 'Group', 'SubGroup',
           'NumPlus', 'Taborder', 'Ime', 'Items', 'TrueValue', 'Caption', 'Align', 'FontSize', 'Left', 'Top', 'Width',
           'Height']


def write_layout(name, title, picture, items):
    lines = ['# %s: written by scripts/make_velbo_forms.py; boxes in millimetres on the paper of the form' % title,
             '\t'.join(['PICTURE', name + '.png'] + [fmt(float(v)) for v in picture] + [str(picture_px(picture)[0])]),
             '\t'.join(COLUMNS)]
    for it in items:
        assert it.box, it.field
        cells = [it.name, it.cls, it.field, it.kind, it.type, it.length, it.lines, int(it.ro), int(it.visible),
                 it.group, it.sub, int(it.plus), it.taborder, ime(it), it.items, it.true_value, it.caption, it.align,
                 it.size] + list(it.box)
        lines.append('\t'.join(fmt(c) for c in cells))
    with open(os.path.join(LAYOUT, name + '.txt'), 'wb') as fh:
        fh.write(''.join(l + '\r\n' for l in lines).encode('cp932'))


def picture_px(picture):
    _, _, w, h = picture
    return round(w * PX_PER_MM), round(h * PX_PER_MM)


def name_labels(tabs):
    k = 0
    for items in tabs:
        for it in items:
            if it.name is None:
                k += 1
                it.name = 'xdb2Label%d' % k


# --------------------------------------------------------------------------------------------
# The sample record of job 2 (a three-day trip to Osaka), its totals computed.
# --------------------------------------------------------------------------------------------
def comma(v):
    return '{:,}'.format(v)


def travel_record():
    v = dict.fromkeys(JOB2[1:], '')
    v.update({'作成日': '2026/12/10 09:15:00', '更新日時': '2026/12/10 17:40:12', '申請年': '2026', '申請月': '12', '申請日': '1',
              '申請番号': '2612001', '所属組織名': '営業部\\r第一課', '社員番号': '100912', '氏名': '高橋　誠',
              '開始年': '2026', '開始月': '12', '開始日': '7', '開始時': '8', '開始分': '30', '直行': '直行',
              '終了年': '2026', '終了月': '12', '終了日': '9', '終了時': '18', '終了分': '0', '直帰': '', '期間': '3',
              '出張先': '株式会社見本工業　大阪工場\\r大阪市西区見本町三丁目５番８号', '連絡先部課': '大阪工場　生産管理課',
              '連絡先相手': '南田　智子', '連絡先電話': '06-0000-1234', '連絡先内線': '215',
              '出張目的': '新製品ラインの立ち上げ打合せ\\r及び設備検収の立会い', '前受金有無': '有', '前受金額': '30,000',
              '報告書有無': '有', '期限年': '2026', '期限月': '12', '期限日': '14', '残業有無': '有'})
    trips = [('12/07', '自宅～東京（在来線）', '鉄道', 580), ('12/07', '東京～新大阪（新幹線）', '鉄道', 14720),
             ('12/07', '新大阪～西九条', '鉄道', 190), ('12/07', '西九条～見本工業', 'バス等', 230),
             ('12/08', 'ホテル～大阪工場', 'バス等', 230), ('12/08', '大阪工場～ホテル', 'バス等', 230),
             ('12/09', 'ホテル～工場（タクシー）', 'その他', 1850), ('12/09', '大阪工場～伊丹空港', 'バス等', 650),
             ('12/09', '伊丹～羽田', '航空機', 25800), ('12/09', '羽田～自宅（在来線）', '鉄道', 610)]
    for n, (day, what, means, cost) in enumerate(trips, 1):
        v.update({'年月a%d' % n: day, '明細%d' % n: what, '手段%d' % n: means, '交通費%d' % n: comma(cost)})
    days = [('12/07', '', 2000), ('12/08', '残業', 3500), ('12/09', '', 2000)]
    for n, (day, kind, pay) in enumerate(days, 1):
        v.update({'年月b%d' % n: day, '休日残業%d' % n: kind, '手当金額%d' % n: comma(pay)})
    nights = [('12/07', 'ホテル見本大阪西', 9800), ('12/08', 'ホテル見本大阪西', 9800)]
    for n, (day, where, cost) in enumerate(nights, 1):
        v.update({'年月c%d' % n: day, '宿泊場所%d' % n: where, '宿泊費%d' % n: comma(cost)})
    v.update({'その他': '会議資料の宅配便送料', 'その他費用計': comma(1200)})
    t = sum(c for *_, c in trips), sum(p for *_, p in days), sum(c for *_, c in nights), 1200
    total = sum(t)
    v.update({'交通費計': comma(t[0]), '手当計': comma(t[1]), '宿泊費計': comma(t[2]), '総合計': comma(total),
              '前受金': comma(30000), '請求金額': comma(total), '払戻金額': comma(total - 30000)})
    return v


def check_lengths(items, values):
    for it in items:
        text = values.get(it.field, '')
        lines = text.split('\\r')
        assert len(lines) <= it.lines and all(len(l.encode('cp932')) <= it.length for l in lines), (it.field, text)


def record_line(company, columns, values):
    q = lambda s: '"' + s + '"' if ',' in s else s
    return ','.join([company] + [q(values.get(c, '')) for c in columns[1:]])


def write_niv(path, form, company, columns, values):
    lines = [form, 'Header', 'Footer', 'Father', 'Mother', record_line(company, columns, values)]
    with open(path, 'wb') as fh:
        fh.write(''.join(l + '\r\n' for l in lines).encode('cp932'))


# --------------------------------------------------------------------------------------------
# The pictures
# --------------------------------------------------------------------------------------------
def draw_picture(render_job, form, columns, picture, out):
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copy(os.path.join(FORMS, form), tmp)
        write_niv(os.path.join(tmp, 'empty.niv'), form, '', columns, {})
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', XDG_RUNTIME_DIR=tmp)
        subprocess.run([render_job, '--dpi', str(RENDER_DPI), '--out', tmp, '-COLOR', os.path.join(tmp, 'empty.niv')],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        dots = RENDER_DPI / 25.4
        l, t, w, h = picture
        crop = '%dx%d+%d+%d' % (round(w * dots), round(h * dots), round(l * dots), round(t * dots))
        subprocess.run(['convert', os.path.join(tmp, 'page-001.png'), '-crop', crop, '+repage', '-resize',
                        '%dx%d!' % picture_px(picture), '-strip', '-define', 'png:exclude-chunks=date,time', out],
                       check=True)


def main():
    os.makedirs(LAYOUT, exist_ok=True)
    tab1 = order_items(tab1_items(), JOB1, '申請番号 所属組織名 社員番号 氏名 期間 事由 備考'.split())
    tab2 = order_items(tab2_items(), JOB2, JOB2)
    tab3 = order_items(tab3_items(), JOB2, JOB2)
    # the tab orders of job 2 run on over both of its tabs
    second = sorted((it for it in tab2 + tab3 if it.taborder), key=lambda it: JOB2.index(it.field))
    for k, it in enumerate(second, 1):
        it.taborder = k
    name_labels([tab1, tab2, tab3])
    boxes = read_data_boxes(os.path.join(FORMS, '年次有給休暇届.fmd'))
    for it in tab1:
        it.box, it.align, it.size = boxes[field_no(JOB1, it.field)]
    lines, bottom = travel_form(tab2 + tab3)
    with open(os.path.join(FORMS, '旅費精算書.fmd'), 'wb') as fh:
        fh.write(''.join(l + '\r\n' for l in lines).encode('cp932'))
    values = travel_record()
    check_lengths(tab2 + tab3, values)
    write_niv(os.path.join(FORMS, 'sample', '旅費精算書.niv'), '旅費精算書.fmd', '株式会社サンプル商事', JOB2, values)
    pictures = {'TabSheet1': ('年次有給休暇届.fmd', JOB1, (3.75, 10, 202.5, 222)),
                'TabSheet2': ('旅費精算書.fmd', JOB2, (3.75, 8, 202.5, 172)),
                'TabSheet3': ('旅費精算書.fmd', JOB2, (213.75, 8, 202.5, bottom + 9 - 8))}
    for name, title, items in (('TabSheet1', '年次有給休暇届', tab1), ('TabSheet2', '出張申請書', tab2),
                               ('TabSheet3', '旅費精算書', tab3)):
        write_layout(name, title, pictures[name][2], items)
    if '--pictures' in sys.argv:
        build = sys.argv[sys.argv.index('--pictures') + 1]
        render_job = os.path.join(os.path.abspath(build), 'bin', 'render_job')
        for name, (form, columns, picture) in pictures.items():
            draw_picture(render_job, form, columns, picture, os.path.join(LAYOUT, name + '.png'))


if __name__ == '__main__':
    main()
