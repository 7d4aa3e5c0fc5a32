#!/usr/bin/env python3
"""Writes the sample print jobs of Velbo's sample buttons into forms/sample: the forms (.fmd),
their data files (.niv) and the drawn face pictures of the private-car notification.
All names, addresses and numbers are invented. Run from the source tree: python3 scripts/make_samples.py"""
import math
import os
import struct
import subprocess

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'forms', 'sample')
MIN = 'ＭＳ 明朝'
GOT = 'ＭＳ ゴシック'
GRAY = 15724527   # light grey of the caption cells
BLUE = 0x802000   # dark blue of the rules and captions
BOLD = 10         # the width of a table's bold lines, 1/600 inch


def write(name, lines):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(''.join(l + '\r\n' for l in lines).encode('cp932'))


def width_mm(text, size):
    """Width of a text in a Mincho face at size points: full-width characters are one em, others half."""
    ems = sum(1 if ord(c) > 0xFF and not (0xFF61 <= ord(c) <= 0xFF9F) else 0.5 for c in text)
    return round(ems * size * 25.4 / 72, 2)


def q(s):
    return '"' + s + '"' if ',' in s else s


def fmt(v):
    if isinstance(v, float):
        s = ('%.2f' % v).rstrip('0').rstrip('.')
        return s
    return str(v)


class Form:
    def __init__(self):
        self.lines = []
        self.open = None  # the table being written

    def add(self, *fields):
        self.lines.append(','.join(fmt(f) for f in fields))

    def comment(self, text):
        self.lines.append(': ' + text)

    # Text in a box; mode words FIT, VTEXT, REV, MARU, KAKU, BOX, HANKO.
    def text(self, x, y, w, h, t, size=9, font=MIN, wrap='NOTWRAP', sw='*', ha='CENTER', va='MIDDLE',
             style='', mode='Solid', color=0, gmax=20, gmin=0, m=(0.6, 0.6, 0, 0), rnd=0):
        self.add('Prt_Text_in_Rect', x, y, w, h, q(t), font, size, color, wrap, sw, ha, va, rnd, 0, gmax, 0, gmin, 0,
                 style, '', m[0], m[1], m[2], m[3], mode, 1, 12632256)

    # A data value: field n of the section's line (0: the text as written), kind NC/SEL/RETEN/DATE/PAGE/IMAGE.
    def data(self, x, y, w, h, n, size=10, font=MIN, wrap='NOTWRAP', sw='*', ha='LEFT', va='MIDDLE', style='',
             mode='Solid', kind='', t='', dec=0, m=(1, 1, 0, 0), cell='', color=0, gmax=20, gmin=0):
        if '`' in t and n and not mode.startswith('MRT'):
            # a bound value replaces the whole text: the words around it are printed beside it
            pre, suf = t.split('`')[0], t.split('`')[1]
            wpre, wsuf = width_mm(pre, size - 1), width_mm(suf, size - 1)
            if pre:
                self.text(x, y, w, h, pre, size=size - 1, ha='LEFT', sw='FIX', m=(m[0], 0, 0, 0))
            if suf:
                self.text(x, y, w, h, suf, size=size - 1, ha='RIGHT', sw='FIX', m=(0, m[1], 0, 0))
            m = (m[0] + wpre, m[1] + wsuf + (0.5 if suf else 0), m[2], m[3])
            t = ''
        self.add('Prt_Data_in_Rect', x, y, w, h, q(t), font, size, color, wrap, sw, ha, va, 0, 0, gmax, 0, gmin, 0,
                 style, q(cell), m[0], m[1], m[2], m[3], mode, 1, 12632256, n, kind, 0, dec, 0, '', '')

    def line(self, x, y, dx, dy, width=3, style=0, color=0, kind='Solid', count=1, px=0, py=0):
        self.add('Prt_Line', x, y, dx, dy, width, style, color, count, px, py, '', kind, 1, 12632256, 0, 0, 0, 0)

    def rect(self, x, y, w, h, width=10, r=0, color=0, style=0):
        self.add('Prt_Rect', x, y, w, h, r, width, style, color, '', '', '', 0, 0, 0, '', 1)

    def fill(self, x, y, w, h, color=GRAY):
        """A filled area. Fills lie under the lines: inside a table they go before its frame, and
        where they reach a rounded corner of the frame they keep inside its arc."""
        t = self.open
        for box in t.inside_corners(x, y, w, h) if t else [(x, y, w, h)]:
            self.add('Prt_FillRect_in_Aria', *box, color)
            if t:
                self.lines.insert(t.start + t.fills, self.lines.pop())
                t.fills += 1

    def merge(self, t, c1, r1, c2, r2, color=None):
        """Cells c1..c2, r1..r2 shown as one (filled in color, if given): the table leaves out the
        inner lines that cross them, and end_table draws the rest of those lines. Answers the box."""
        x, y, w, h = t.cell(c1, r1, c2, r2)
        if color is not None:
            self.fill(x, y, w, h, color)
        t.merged.append((c1, r1, c2, r2))
        return x, y, w, h

    def table(self, x, y, cols, rows, section, frame='FRAME 10 3', bold_h='', bold_v='', r=0, mask='0000',
              closs=''):
        t = Table(x, y, cols, rows)
        t.start = len(self.lines)
        t.frame_text, t.bold_h, t.bold_v, t.r, t.mask = frame, bold_h.split(), bold_v.split(), r, mask
        self.lines.append('Reset_TableParameter')
        if bold_h:
            self.add('H_BoldLine', bold_h)
        if bold_v:
            self.add('V_BoldLine', bold_v)
        if closs:
            self.add('Closs_Text', closs)
        self.add('V_Point', ' '.join(fmt(c) for c in t.cols))
        self.add('H_Point', ' '.join(fmt(c) for c in t.rows))
        self.add('Prt_Table', x, y, frame + '`' + section, 6, r, mask, 0, 0)
        self.open = t
        return t

    def end_table(self):
        t, self.open = self.open, None
        if t.merged:
            self.split_lines(t)
        self.lines.append('----- End of Table -----')

    def split_lines(self, t):
        """The inner lines of t that cross merged cells: left out of the table (listed before its
        Prt_Table line) and drawn in pieces around the merged cells."""
        words = t.frame_text.split()
        assert words[0] == 'FRAME' and len(words) == 3, 'merged cells need a table with inner lines'
        inner = int(words[2])
        at = next(i for i in range(t.start, len(self.lines)) if self.lines[i].startswith('Prt_Table'))
        for across, pos, other, bold, word in ((True, t.rows, t.cols, t.bold_h, 'H_DoubleLine'),
                                               (False, t.cols, t.rows, t.bold_v, 'V_DoubleLine')):
            left_out = []
            for k in range(1, len(pos) - 1):  # inner line k + 1, at pos[k]
                hidden = sorted((other[c1 - 1], other[c2]) if across else (other[r1 - 1], other[r2])
                                for c1, r1, c2, r2 in t.merged if (r1 <= k < r2 if across else c1 <= k < c2))
                if not hidden:
                    continue
                left_out.append(str(k + 1))
                width = BOLD if str(k + 1) in bold else inner
                start = 0
                for a, b in hidden + [(other[-1], other[-1])]:
                    if a > start:
                        if across:
                            self.line(t.x + start, t.y + pos[k], a - start, 0, width)
                        else:
                            self.line(t.x + pos[k], t.y + start, 0, a - start, width)
                    start = max(start, b)
            if left_out:
                self.lines.insert(at, '%s,%s' % (word, ' '.join(left_out)))
                at += 1


class Table:
    def __init__(self, x, y, cols, rows):
        self.x, self.y = x, y
        self.cols = [0] + list(cols) if cols[0] != 0 else list(cols)
        self.rows = [0] + list(rows) if rows[0] != 0 else list(rows)
        self.merged = []
        self.start = self.fills = 0

    def cell(self, c1, r1, c2=None, r2=None):
        """Box of the cells c1..c2, r1..r2 (numbered from 1): x, y, w, h."""
        c2 = c1 if c2 is None else c2
        r2 = r1 if r2 is None else r2
        x0, x1 = self.x + self.cols[c1 - 1], self.x + self.cols[c2]
        y0, y1 = self.y + self.rows[r1 - 1], self.y + self.rows[r2]
        return round(x0, 2), round(y0, 2), round(x1 - x0, 2), round(y1 - y0, 2)

    def inside_corners(self, x, y, w, h):
        """The box x, y, w, h as boxes that keep inside the arcs of the frame's rounded corners:
        across a corner, steps no higher than 0.2 mm, each ending at the arc, so that the frame
        line covers them. The boxes overlap, so that no seam shows between them."""
        x1, y1 = self.x + self.cols[-1], self.y + self.rows[-1]
        near = lambda a, b: abs(a - b) < 1e-6
        rounded = [self.r > 0 and self.mask[k] == '1' for k in range(4)]  # top-left, top-right, bottom-right, bottom-left
        top = (rounded[0] and near(x, self.x), rounded[1] and near(x + w, x1)) if near(y, self.y) else (False, False)
        bottom = (rounded[3] and near(x, self.x), rounded[2] and near(x + w, x1)) if near(y + h, y1) else (False, False)
        if not any(top + bottom):
            return [(x, y, w, h)]
        r = self.r
        n = math.ceil(r / 0.2)
        boxes = []
        band_top = r if any(top) else 0
        band_bottom = r if any(bottom) else 0
        for k in range(n):
            inset = r - math.sqrt(r * r - (r - k * r / n) ** 2)  # at the step's edge farther from the arc's centre
            for (left, right), upper, lower in ((top, y + k * r / n, y + h - band_bottom),
                                                (bottom, y + band_top, y + h - k * r / n)):
                if left or right:
                    a, b = x + (inset if left else 0), x + w - (inset if right else 0)
                    boxes.append((round(a, 2), round(upper, 2), round(b - a, 2), round(lower - upper, 2)))
        boxes.append((x, y + band_top, w, round(h - band_top - band_bottom, 2)))
        return boxes

    def addr(self, c1, r1, c2=None, r2=None):
        return '%d,%d,%d,%d' % (c1, r1, c2 or c1, r2 or r1)


def niv(form, header, footer, records, father='Father', mother='Mother'):
    return [form, ','.join(header), ','.join(footer), father, mother] + [','.join(r) for r in records]


# --------------------------------------------------------------------------------------------
# A: 扶養控除等申告書 (A4 landscape, one employee per page; HEADER: the payer, FOOTER: the office)
# --------------------------------------------------------------------------------------------
def fuyou_form():
    f = Form()
    f.lines.append('扶養控除等申告書,1,H,,,,,,A4,SRT,0,0,')
    f.comment('見出し行(2行目)は支払者、脚注行(3行目)は担当部署、各レコードは従業員1人分')
    f.comment('レコード: 1社員番号 2フリガナ 3氏名 4生年月日 5世帯主 6続柄 7郵便番号 8住所 9配偶者の有無')
    f.comment('10-15 配偶者(フリガナ 氏名 生年月日 老人 住所 所得見積額) 16-35 扶養親族4人(氏名 続柄 生年月日 区分 住所)')
    f.comment('36障害者 37寡婦 38勤労学生 39摘要 40配偶者の異動月日及び事由 41-44扶養親族4人の異動月日及び事由')
    f.text(60, 8, 177, 10, '平成１５年分　給与所得者の扶養控除等申告書', size=16, style='Bold', sw='FIX')
    f.line(85, 18, 127, 0, 5, color=BLUE, kind='DOUBLE')
    f.text(242, 8, 45, 5, '（提出用）', size=9, sw='FIX', mode='MARU', ha='CENTER')
    f.add('Prt_UketukeIn', 270, 26, 9, 1, 6)
    # the payer: HEADER section (line 2 of the data file)
    t = f.table(10, 22, [30, 95], [8, 16, 24], 'HEADER', bold_v='2')
    for r, cap in enumerate(['所轄税務署長', '給与の支払者の名称', '給与の支払者の所在地'], 1):
        x, y, w, h = t.cell(1, r)
        f.fill(x, y, w, h)
        f.text(x, y, w, h, cap, size=8, mode='FIT', wrap='NOTWORDWRAP')
        x, y, w, h = t.cell(2, r)
        f.data(x, y, w, h, r, size=10)
    f.end_table()
    # the employee: NORMAL section (the record)
    t = f.table(110, 22, [22, 80, 100, 140], [5, 13, 21], 'NORMAL')
    f.fill(*t.cell(1, 1, 1, 3))
    f.text(*t.cell(1, 1), 'フリガナ', size=6, sw='KINTO', m=(1.5, 1.5, 0, 0))
    f.text(*t.cell(1, 2), '氏　名', size=9, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 1), 2, size=7)
    f.data(*t.cell(2, 2), 3, size=13)
    f.text(*t.cell(3, 1, 3, 2), '印', size=9, color=0x808080, ha='RIGHT', va='BOTTOM')
    f.fill(*t.cell(4, 1))
    f.text(*t.cell(4, 1), '生年月日', size=7)
    f.data(*t.cell(4, 2), 4, size=10, ha='CENTER')
    f.text(*t.cell(1, 3), '世帯主の氏名', size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.data(*t.cell(2, 3), 5, size=10)
    f.fill(*t.cell(3, 3))
    f.text(*t.cell(3, 3), '続柄', size=8)
    f.data(*t.cell(4, 3), 6, size=10, ha='CENTER')
    f.end_table()
    t = f.table(110, 43, [22, 140], [10], 'NORMAL')
    f.fill(*t.cell(1, 1))
    f.text(*t.cell(1, 1), '住　所', size=9, sw='KINTO', m=(2, 2, 0, 0))
    x, y, w, h = t.cell(2, 1)
    f.text(x, y, 6, 5, '〒', size=8)
    for k in range(8):  # the postal code, one digit per printed cell
        f.line(x + 6 + 4 * k, y + 1, 0, 3.5, 2 if k in (0, 7) else 1)
    f.line(x + 6, y + 1, 28, 0, 2)
    f.line(x + 6, y + 4.5, 28, 0, 2)
    f.data(x + 6, y + 0.8, 28, 4, 7, size=8, mode='BOX', m=(0, 0, 0, 0), va='MIDDLE', font=GOT)
    f.data(x + 36, y, w - 36, 5, 0, size=6, t='（居所）', ha='LEFT', color=0x808080)
    f.data(x, y + 4.5, w, h - 4.5, 8, size=10, m=(2, 1, 0, 0))
    f.end_table()
    t = f.table(254, 43, [33], [4, 10], 'NORMAL')
    f.fill(*t.cell(1, 1))
    f.text(*t.cell(1, 1), '配偶者の有無', size=6, mode='FIT', wrap='NOTWORDWRAP')
    f.data(*t.cell(1, 2), 9, size=9, kind='SEL', t='有　・　無', ha='CENTER')
    f.end_table()
    # the spouse and the dependants: one table, its section letters in reversed bands
    cols = [14, 52, 64, 89, 169, 239, 277]
    rows = [8, 18, 28, 38, 48, 58]
    t = f.table(10, 58, cols, rows, 'NORMAL', bold_h='2 3')
    f.fill(*t.cell(1, 1, 7, 1))
    for c, cap in enumerate(['区分', '氏　名', '続柄', '生年月日', '老人・特定・一般の区分（○で囲む）', '住　所　又　は　居　所', '異動月日及び事由'], 1):
        f.text(*t.cell(c, 1), cap, size=8, mode='FIT' if c in (1, 7) else 'Solid', wrap='NOTWORDWRAP' if c in (1, 7) else 'NOTWRAP')
    x, y, w, h = t.cell(1, 2)
    f.text(x, y, w, 5.5, 'Ａ', size=9, mode='REV', font=GOT, rnd=40, m=(0, 0, 1, 0))
    f.text(x, y + 5.5, w, 4, '配偶者', size=7, mode='FIT', wrap='NOTWORDWRAP', m=(0.5, 0.5, 0, 0.5))
    x, y, w, h = t.cell(1, 3, 1, 6)
    f.merge(t, 1, 3, 1, 6)  # one caption cell over the row lines
    f.text(x, y, w, 6, 'Ｂ', size=9, mode='REV', font=GOT, rnd=40, m=(0, 0, 1, 0))
    f.text(x + 2, y + 7, w - 4, h - 8, '控除対象扶養親族', size=9, mode='VTEXT', gmin=0, gmax=40)
    # spouse row: fields 10-15
    x, y, w, h = t.cell(2, 2)
    f.data(x, y, w, 4, 10, size=6)
    f.data(x, y + 3.5, w, h - 3.5, 11, size=11)
    f.text(*t.cell(3, 2), '配偶者', size=7, mode='FIT', wrap='NOTWORDWRAP')
    f.data(*t.cell(4, 2), 12, size=8, ha='CENTER')
    x, y, w, h = t.cell(5, 2)
    f.data(x, y, 28, h, 13, size=9, kind='SEL', t='老人', ha='CENTER')
    f.line(x + 28, y + 1.5, 0, h - 3, 2, kind='DASH')
    f.text(x + 28, y, 22, h, '所得の見積額', size=7, sw='FIX')
    f.data(x + 50, y, w - 50, h, 15, size=10, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.data(*t.cell(6, 2), 14, size=9, wrap='WORDWRAP')
    f.data(*t.cell(7, 2), 40, size=8, wrap='WORDWRAP')
    # four dependants: fields 16-35, five fields each
    for k in range(4):
        r = 3 + k
        base = 16 + 5 * k
        f.data(*t.cell(2, r), base, size=11)
        f.data(*t.cell(3, r), base + 1, size=9, ha='CENTER')
        f.data(*t.cell(4, r), base + 2, size=8, ha='CENTER')
        f.data(*t.cell(5, r), base + 3, size=8, kind='SEL', t='老人（同居）　老人（その他）　特定　一般', ha='CENTER', sw='KINTO', m=(4, 4, 0, 0))
        f.data(*t.cell(6, r), base + 4, size=9, wrap='WORDWRAP')
        f.data(*t.cell(7, r), 41 + k, size=8, wrap='WORDWRAP')
    f.end_table()
    # C: the disabled, widow, working student: choice marks
    t = f.table(10, 120, [14, 60, 170, 277], [10, 20, 30], 'NORMAL')
    x, y, w, h = t.cell(1, 1, 1, 3)
    f.merge(t, 1, 1, 1, 3)
    f.text(x, y, w, 6, 'Ｃ', size=9, mode='REV', font=GOT, rnd=40, m=(0, 0, 1, 0))
    f.text(x + 2, y + 7, w - 4, h - 8, '障害者・寡婦等', size=9, mode='VTEXT', gmax=30)
    for r, cap in enumerate(['障害者', '寡婦・寡夫', '勤労学生'], 1):
        x, y, w, h = t.cell(2, r)
        f.fill(x, y, w, h)
        f.text(x, y, w, h, cap, size=9, sw='KINTO', m=(6, 6, 0, 0))
    f.data(*t.cell(3, 1), 36, size=9, kind='RETEN', t='一般の障害者　　特別障害者　　同居特別障害者', ha='LEFT', m=(6, 2, 0, 0))
    f.data(*t.cell(3, 2), 37, size=9, kind='RETEN', t='一般の寡婦　　特別の寡婦　　寡夫', ha='LEFT', m=(6, 2, 0, 0))
    f.data(*t.cell(3, 3), 38, size=9, kind='RETEN', t='勤労学生', ha='LEFT', m=(6, 2, 0, 0))
    x, y, w, h = f.merge(t, 4, 1, 4, 3)  # one box beside the three rows
    f.text(x, y, w, 5, '上記の内容（障害の程度・学校名等）', size=7, ha='LEFT', sw='FIX', m=(1, 1, 0.5, 0))
    f.data(x, y + 5, w, h - 5, 39, size=9, wrap='WORDWRAP', va='TOP', m=(1.5, 1.5, 1, 1))
    f.end_table()
    f.text(10, 152, 277, 12, '（注）この申告書は、その年の最初に給与の支払を受ける日の前日までに、給与の支払者に提出してください。'
           '\\r　　　控除対象扶養親族のうち、同居の老親等に該当する方は「老人（同居）」を、年齢１６歳以上２３歳未満の方は「特定」を○で囲んでください。',
           size=8, wrap='WORDWRAP', sw='FIX', ha='LEFT', va='TOP', gmin=30, gmax=30)
    f.line(10, 166, 277, 0, 2, kind='DASH')
    f.text(10, 166.5, 60, 6, '── 以下は給与の支払者が記入します ──', size=7, ha='LEFT', sw='FIX')
    # the office: FOOTER section (line 3 of the data file)
    t = f.table(10, 174, [28, 80, 108, 166, 194, 277], [9, 18], 'FOOTER', r=2, mask='1111')
    for c, cap in [(1, '受付日'), (3, '担当部署'), (5, '担当者')]:
        f.fill(*t.cell(c, 1))
        f.text(*t.cell(c, 1), cap, size=8)
    f.data(*t.cell(2, 1), 0, kind='DATE', t='yyyy^年^m^月^d^日^', ha='CENTER', size=9)
    f.data(*t.cell(4, 1), 1, size=9)
    f.data(*t.cell(6, 1), 2, size=9)
    f.fill(*t.cell(1, 2))
    f.text(*t.cell(1, 2), '社員番号', size=8)
    f.data(*t.cell(2, 2), 0, size=9, t='')
    f.fill(*t.cell(3, 2))
    f.text(*t.cell(3, 2), '整理番号', size=8)
    f.data(*t.cell(4, 2), 3, size=9)
    f.fill(*t.cell(5, 2))
    f.text(*t.cell(5, 2), '頁', size=8)
    f.data(*t.cell(6, 2), 0, kind='PAGE', t='1/100頁', ha='CENTER', size=9)
    f.end_table()
    # the employee number again, from the record (NORMAL after the footer table)
    t = f.table(38, 183, [52], [9], 'NORMAL', frame='XFRAME')
    f.data(*t.cell(1, 1), 1, size=9, font=GOT)
    f.end_table()
    return f.lines


def fuyou_data():
    hdr1 = ['品川', '株式会社サンプル商事', '東京都港区芝浦九丁目１番１号']
    ftr1 = ['総務部　人事課', '北村　良子', 'N15-0001']
    hdr2 = ['大阪西', '株式会社サンプル商事　大阪支店', '大阪府大阪市西区見本町三丁目５番８号']
    ftr2 = ['大阪支店　業務課', '南田　智子', 'N15-0002']
    e = lambda *v: list(v)
    rec1 = e('100234', 'ヤマダ　タロウ', '山田　太郎', '昭和40年5月10日', '山田　太郎', '本人', '1080023',
             '東京都港区芝浦一丁目２番３号　サンプルハイツ２０１号',
             '有', 'ヤマダ　ハナコ', '山田　花子', '昭和42年8月3日', '', '同上', '500000',
             '山田　一郎', '長男', '昭和62年4月1日', '特定', '同上',
             '山田　次郎', '次男', '平成2年11月20日', '一般', '同上',
             '山田　ウメ', '母', '昭和5年2月14日', '老人（同居）', '同上',
             '', '', '', '', '',
             '', '', '', '', '', '', '', '', '')
    rec2 = e('100587', 'サトウ　ミチコ', '佐藤　美知子', '昭和35年12月1日', '佐藤　美知子', '本人', '1400002',
             '東京都品川区東品川九丁目８番７号',
             '無', '', '', '', '', '', '',
             '佐藤　健', '長男', '昭和60年6月6日', '特定', '東京都品川区東品川九丁目８番７号',
             '', '', '', '', '', '', '', '', '', '', '', '', '', '', '',
             '', '一般の寡婦', '', '', '', '', '', '', '')
    rec3 = e('200011', 'タナカ　ケンジ', '田中　健二', '昭和28年3月3日', '田中　健二', '本人', '5500099',
             '大阪府大阪市西区見本町一丁目１０番２号',
             '有', 'タナカ　ヨシエ', '田中　良江', '昭和5年7月7日', '老人', '同上', '380000',
             '田中　トメ', '母', '大正14年1月20日', '老人（同居）', '同上',
             '田中　修', '長男', '昭和61年9月9日', '特定', '京都府京都市左京区試験町４番地',
             '', '', '', '', '', '', '', '', '', '',
             '特別障害者', '', '', '特別障害者：身体障害者手帳１級（平成１２年交付）', '', '', '15.4.1 大学入学', '', '')
    rec4 = e('200145', 'スズキ　アヤ', '鈴木　彩', '昭和56年10月10日', '鈴木　正', '子', '5300001',
             '大阪府大阪市北区見本町二丁目３番４号　見本マンション５０５号',
             '無', '', '', '', '', '', '',
             '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '',
             '', '', '勤労学生', '夜間部在学：見本大学第二経済学部', '', '', '', '', '')
    write('ss_fuyou.niv', niv('sample\\ss_fuyou.fmd', hdr1, ftr1, [rec1, rec2]))
    write('ss_fuyou2.niv', niv('sample\\ss_fuyou.fmd', hdr2, ftr2, [rec3, rec4]))


# --------------------------------------------------------------------------------------------
# B: 保険料控除申告書 兼 配偶者特別控除申告書 (A4 portrait, one employee per page)
# --------------------------------------------------------------------------------------------
def life_deduction(x):
    if x <= 25000:
        return x
    if x <= 50000:
        return x // 2 + 12500
    if x <= 100000:
        return x // 4 + 25000
    return 50000


def longterm_deduction(x):
    if x <= 10000:
        return x
    if x <= 20000:
        return x // 2 + 5000
    return 15000


def shortterm_deduction(x):
    if x <= 2000:
        return x
    if x <= 4000:
        return x // 2 + 1000
    return 3000


def hoken_form():
    f = Form()
    f.lines.append('保険料控除申告書兼配偶者特別控除申告書,1,V,,,,,,A4,SRT,0,0,')
    f.comment('見出し行(2行目)は支払者、各レコードは従業員1人分(項目の並びは make_samples.py の hoken_record)')
    f.text(10, 8, 190, 8, '平成１４年分　給与所得者の保険料控除申告書　兼　給与所得者の配偶者特別控除申告書',
           size=13, style='Bold', mode='FIT', wrap='NOTWORDWRAP')
    f.line(10, 17, 190, 0, 4, color=BLUE, kind='DOUBLE')
    t = f.table(10, 20, [28, 88], [7, 14, 21], 'HEADER', bold_v='2')
    for r, cap in enumerate(['所轄税務署長', '給与の支払者の名称', '給与の支払者の所在地'], 1):
        f.fill(*t.cell(1, r))
        f.text(*t.cell(1, r), cap, size=7, mode='FIT', wrap='NOTWORDWRAP')
        f.data(*t.cell(2, r), r, size=9)
    f.end_table()
    t = f.table(102, 20, [20, 72, 98], [5, 14, 21], 'NORMAL')
    f.merge(t, 2, 3, 3, 3)
    f.fill(*t.cell(1, 1, 1, 3))
    f.text(*t.cell(1, 1), 'フリガナ', size=6, sw='KINTO', m=(1.5, 1.5, 0, 0))
    f.text(*t.cell(1, 2), 'あなたの氏名', size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.text(*t.cell(1, 3), 'あなたの住所', size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.data(*t.cell(2, 1), 2, size=7)
    f.data(*t.cell(2, 2), 3, size=12)
    f.text(*t.cell(3, 1, 3, 2), '印', size=9, color=0x808080, ha='RIGHT', va='BOTTOM')
    f.data(*t.cell(2, 3, 3, 3), 4, size=9)
    f.end_table()
    # life insurance: rows 2-5 contracts, fields 5-28 (six per row)
    f.text(10, 44, 40, 6, '生命保険料控除', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    cols = [30, 52, 76, 100, 136, 160, 190]
    t = f.table(10, 51, cols, [10, 17, 24, 31, 38, 45, 52], 'NORMAL', bold_h='2')
    f.fill(*t.cell(1, 1, 7, 1))
    heads = ['保険会社等の名称', '保険等の種類', '保険期間', '保険等の\\r契約者の氏名', '保険金等の受取人の\\r氏名（続柄）',
             '一般・個人年金\\rの別', '本年中に支払った\\r保険料等の金額']
    for c, cap in enumerate(heads, 1):
        x, y, w, h = t.cell(c, 1)
        f.text(x, y, w, h, cap, size=7, mode='FIT', wrap='NOTWORDWRAP', gmin=10, gmax=20)
    for k in range(4):
        r, b = 2 + k, 5 + 6 * k
        f.data(*t.cell(1, r), b, size=8)
        f.data(*t.cell(2, r), b + 1, size=8, mode='FIT', wrap='NOTWORDWRAP')
        f.data(*t.cell(3, r), b + 2, size=8, ha='CENTER')
        f.data(*t.cell(4, r), b + 3, size=8)
        f.data(*t.cell(5, r), b + 4, size=8)
        f.data(*t.cell(6, r), b + 5, size=8, kind='SEL', t='一般　　年金', ha='CENTER')
        f.data(*t.cell(7, r), 29 + k, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    x, y, w, h = f.merge(t, 1, 6, 6, 6)
    f.text(x, y, w, h, '（Ａ）のうち一般の生命保険料の金額の合計額', size=8, ha='RIGHT', m=(1, 3, 0, 0))
    f.data(*t.cell(7, 6), 33, size=9, kind='NC', t='Ａ　`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    x, y, w, h = f.merge(t, 1, 7, 6, 7)
    f.text(x, y, w, h, '（Ｂ）のうち個人年金保険料の金額の合計額', size=8, ha='RIGHT', m=(1, 3, 0, 0))
    f.data(*t.cell(7, 7), 34, size=9, kind='NC', t='Ｂ　`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    f.end_table()
    t = f.table(10, 104, [130, 160, 190], [8], 'NORMAL', frame='NONFRAME')
    f.text(*t.cell(1, 1), '生命保険料控除額　（Ａ・Ｂそれぞれの計算式による金額の合計、最高１０万円）', size=7, ha='RIGHT', m=(1, 3, 0, 0))
    f.fill(*t.cell(2, 1))
    f.text(*t.cell(2, 1), '控除額　①', size=8)
    f.data(*t.cell(3, 1), 35, size=10, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    f.end_table()
    f.line(140, 104, 0, 8, 10)
    # non-life insurance: fields 36-50 (five per row), amounts 51-53, sums 54-56
    f.text(10, 115, 40, 6, '損害保険料控除', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    t = f.table(10, 122, [30, 52, 76, 100, 136, 160, 190], [10, 17, 24, 31, 38], 'NORMAL', bold_h='2')
    f.fill(*t.cell(1, 1, 7, 1))
    heads = ['保険会社等の名称', '保険等の種類（目的）', '保険期間', '保険等の契約者の氏名',
             '保険等の対象となった家屋等に居住又は家財を利用している者等の氏名', '長期・短期の別', '本年中に支払った保険料等の金額']
    for c, cap in enumerate(heads, 1):
        x, y, w, h = t.cell(c, 1)
        txt = {5: '保険等の対象となった家屋等に\\r居住又は家財を利用している者等', 7: '本年中に支払った\\r保険料等の金額'}.get(c, cap)
        f.text(x, y, w, h, txt, size=7, mode='FIT', wrap='NOTWORDWRAP', gmin=10, gmax=20)
    for k in range(3):
        r, b = 2 + k, 36 + 5 * k
        f.data(*t.cell(1, r), b, size=8)
        f.data(*t.cell(2, r), b + 1, size=8, mode='FIT', wrap='NOTWORDWRAP')
        f.data(*t.cell(3, r), b + 2, size=8, ha='CENTER')
        f.data(*t.cell(4, r), b + 3, size=8)
        f.data(*t.cell(5, r), b + 4, size=8)
        f.data(*t.cell(6, r), 54 + k, size=8, kind='SEL',
               t='長期　短期', ha='CENTER')
        f.data(*t.cell(7, r), 51 + k, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    x, y, w, h = f.merge(t, 1, 5, 5, 5)
    f.text(x, y, w, h, '長期（Ｃ）・短期（Ｄ）の合計額', size=8, ha='RIGHT', m=(1, 3, 0, 0))
    f.data(*t.cell(6, 5), 57, size=9, kind='NC', t='Ｃ　`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.data(*t.cell(7, 5), 58, size=9, kind='NC', t='Ｄ　`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.end_table()
    t = f.table(10, 162, [130, 160, 190], [8], 'NORMAL', frame='NONFRAME')
    f.text(*t.cell(1, 1), '損害保険料控除額　（Ｃ・Ｄそれぞれの計算式による金額の合計、最高１万５千円）', size=7, ha='RIGHT', m=(1, 3, 0, 0))
    f.fill(*t.cell(2, 1))
    f.text(*t.cell(2, 1), '控除額　②', size=8)
    f.data(*t.cell(3, 1), 59, size=10, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    f.end_table()
    f.line(140, 162, 0, 8, 10)
    # social insurance and small-enterprise mutual aid: fields 60-69
    f.text(10, 173, 44, 6, '社会保険料控除', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    f.text(110, 173, 70, 6, '小規模企業共済等掛金控除', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    t = f.table(10, 180, [22, 50, 74, 96], [8, 15, 22, 29], 'NORMAL', bold_h='2')
    f.fill(*t.cell(1, 1, 4, 1))
    for c, cap in enumerate(['社会保険の種類', '保険料支払先の名称', '負担することに\\rなっている人', '本年中に\\r支払った金額'], 1):
        f.text(*t.cell(c, 1), cap, size=7, mode='FIT', wrap='NOTWORDWRAP', gmin=10, gmax=20)
    for k in range(2):
        r, b = 2 + k, 60 + 3 * k
        f.data(*t.cell(1, r), b, size=8, mode='FIT', wrap='NOTWORDWRAP')
        f.data(*t.cell(2, r), b + 1, size=8, mode='FIT', wrap='NOTWORDWRAP')
        f.data(*t.cell(3, r), b + 2, size=8)
        f.data(*t.cell(4, r), 66 + k, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.merge(t, 1, 4, 3, 4, GRAY)
    f.text(*t.cell(1, 4, 3, 4), '合　計（控除額）　③', size=8, ha='RIGHT', m=(1, 3, 0, 0))
    f.data(*t.cell(4, 4), 68, size=10, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    f.end_table()
    t = f.table(110, 180, [50, 90], [8, 15, 22, 29], 'NORMAL', bold_h='2')
    f.fill(*t.cell(1, 1, 2, 1))
    f.text(*t.cell(1, 1), '種　類', size=7)
    f.text(*t.cell(2, 1), '本年中に支払った金額', size=7, mode='FIT', wrap='NOTWORDWRAP')
    for r, cap in [(2, '独立行政法人中小企業基盤整備機構の\\r共済契約の掛金'), (3, '心身障害者扶養共済制度に関する契約の掛金')]:
        f.text(*t.cell(1, r), cap, size=7, mode='FIT', wrap='NOTWORDWRAP', ha='LEFT', m=(1, 1, 0, 0), gmin=10, gmax=20)
        f.data(*t.cell(2, r), 69 + r - 2, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.fill(*t.cell(1, 4))
    f.text(*t.cell(1, 4), '合　計（控除額）　④', size=8, ha='RIGHT', m=(1, 3, 0, 0))
    f.data(*t.cell(2, 4), 71, size=10, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    f.end_table()
    # the spouse special deduction: fields 72-83
    f.line(10, 213, 190, 0, 3, kind='DASH', color=BLUE)
    f.text(10, 215, 80, 6, '配偶者特別控除申告書', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    f.text(95, 215, 105, 6, '（あなたの本年中の合計所得金額の見積額が1,000万円以下の場合に記入します）', size=7, ha='LEFT', sw='FIX')
    t = f.table(10, 223, [12, 34, 80, 100, 126, 190], [5, 13, 21], 'NORMAL')
    x, y, w, h = t.cell(1, 1, 1, 3)
    f.merge(t, 1, 1, 1, 3, GRAY)
    f.text(x, y, w, h, '配偶者', size=9, mode='VTEXT', gmax=40)
    f.fill(*t.cell(2, 1, 2, 3))
    f.text(*t.cell(2, 1), 'フリガナ', size=6, sw='KINTO', m=(1.5, 1.5, 0, 0))
    f.text(*t.cell(2, 2), '氏　名', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.text(*t.cell(2, 3), '住　所', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(3, 1), 72, size=7)
    f.data(*t.cell(3, 2), 73, size=11)
    f.merge(t, 4, 1, 4, 2, GRAY)
    f.text(*t.cell(4, 1, 4, 2), '生年月日', size=8)
    f.merge(t, 5, 1, 5, 2)
    f.data(*t.cell(5, 1, 5, 2), 74, size=9, ha='CENTER')
    f.text(*t.cell(6, 1), '控除を受ける配偶者に○', size=6, sw='FIX')
    f.data(*t.cell(6, 2), 75, size=9, kind='SEL', t='有　　無', ha='CENTER')
    f.merge(t, 3, 3, 6, 3)
    f.data(*t.cell(3, 3, 6, 3), 76, size=9)
    f.end_table()
    t = f.table(10, 247, [40, 72, 104, 136, 190], [8, 15, 22, 29], 'NORMAL', bold_h='4')
    f.fill(*t.cell(1, 1, 5, 1))
    for c, cap in enumerate(['所得の種類', '収入金額等', '必要経費等', '所得金額', '控除額の計算'], 1):
        f.text(*t.cell(c, 1), cap, size=8)
    f.text(*t.cell(1, 2), '給与所得', size=8)
    f.data(*t.cell(2, 2), 77, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.data(*t.cell(3, 2), 78, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.data(*t.cell(4, 2), 79, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.text(*t.cell(1, 3), '給与所得以外の所得', size=7, mode='FIT', wrap='NOTWORDWRAP')
    f.merge(t, 2, 3, 3, 3)
    f.data(*t.cell(2, 3, 3, 3), 80, size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.data(*t.cell(4, 3), 81, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0))
    f.merge(t, 1, 4, 3, 4, GRAY)
    f.text(*t.cell(1, 4, 3, 4), '配偶者の合計所得金額（見積額）', size=8, ha='RIGHT', m=(1, 3, 0, 0))
    f.data(*t.cell(4, 4), 82, size=9, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    x, y, w, h = f.merge(t, 5, 2, 5, 3)
    f.text(x, y, w, h, '合計所得金額の区分に応じた\\r控除額の表により求めます', size=7, ha='LEFT', va='TOP', m=(1, 1, 1, 0), sw='FIX', gmin=20)
    f.fill(*t.cell(5, 4))
    f.text(x, y + 10, 20, 4, '控除額　⑤', size=8, sw='FIX', ha='LEFT', m=(1, 0, 0, 0))
    f.data(*t.cell(5, 4), 83, size=10, kind='NC', t='`円', ha='RIGHT', m=(1, 2, 0, 0), style='Bold')
    f.end_table()
    t = f.table(10, 285, [18, 45], [6], 'NORMAL')
    f.fill(*t.cell(1, 1))
    f.text(*t.cell(1, 1), '社員番号', size=7)
    f.data(*t.cell(2, 1), 1, size=8, font=GOT)
    f.end_table()
    f.text(10, 279, 120, 5, '※ 保険料等の金額は、証明書類（はがき等）に記載された金額を記入してください。', size=7, ha='LEFT', sw='FIX')
    f.data(150, 279, 50, 5, 0, size=8, kind='DATE', t='^提出日　^yyyy^年^m^月^d^日^', ha='RIGHT')
    f.data(150, 285, 50, 5, 0, size=8, kind='PAGE', t='1/100,(', ha='RIGHT')
    return f.lines


def yen(v):
    return str(v) if v else ''


def hoken_record(emp, life, nonlife, social, kigyo, spouse):
    """One employee's record: life contracts (company, kind, term, holder, receiver, 一般/年金, amount),
    non-life contracts (company, kind, term, holder, user, 長期/短期, amount), social rows (kind, to, who, amount)."""
    r = list(emp)                                   # 1-4: number, kana, name, address
    lifes = life + [('',) * 7] * (4 - len(life))
    for c in lifes:
        r += list(c[:6])                             # 5-28
    ippan = sum(c[6] for c in life if c[5] == '一般')
    nenkin = sum(c[6] for c in life if c[5] == '年金')
    r += [str(c[6]) if c[0] else '' for c in lifes]  # 29-32
    r += [yen(ippan), yen(nenkin), yen(life_deduction(ippan) + life_deduction(nenkin))]   # 33-35
    nls = nonlife + [('',) * 7] * (3 - len(nonlife))
    for c in nls:
        r += list(c[:5])                             # 36-50
    r += [str(c[6]) if c[0] else '' for c in nls]    # 51-53
    r += [c[5] if c[0] else '' for c in nls]         # 54-56
    long_ = sum(c[6] for c in nonlife if c[5] == '長期')
    short = sum(c[6] for c in nonlife if c[5] == '短期')
    ded = min(15000, longterm_deduction(long_) + shortterm_deduction(short))
    r += [yen(long_), yen(short), yen(ded)]          # 57-59
    socs = social + [('',) * 4] * (2 - len(social))
    for c in socs:
        r += list(c[:3])                             # 60-65
    r += [str(c[3]) if c[0] else '' for c in socs]   # 66-67
    r += [yen(sum(c[3] for c in social))]            # 68
    r += [str(k) if k else '' for k in (kigyo[0], kigyo[1], kigyo[0] + kigyo[1])]  # 69-71
    r += list(spouse)                                # 72-83
    return r


def spouse_deduction(total):
    """The special deduction for a spouse's total income (yen), in steps of 50,000 above 400,000."""
    if total <= 380000 or total >= 760000:
        return 0
    if total < 400000:
        return 380000
    return max(30000, 360000 - ((total - 400000) // 50000) * 50000)


def hoken_data():
    hdr1 = ['品川', '株式会社サンプル商事', '東京都港区芝浦九丁目１番１号']
    hdr2 = ['大阪西', '株式会社サンプル商事　大阪支店', '大阪府大阪市西区見本町三丁目５番８号']
    ftr = ['Footer']

    def spouse(kana, name, born, addr, pay, other_kind, other):
        if not name:
            return [''] * 12
        pay_income = max(0, pay - 650000)
        total = pay_income + other
        return [kana, name, born, '有', addr, str(pay), str(pay - pay_income), str(pay_income), other_kind,
                str(other) if other else '', str(total), str(spouse_deduction(total))]

    rec1 = hoken_record(
        ['100234', 'ヤマダ　タロウ', '山田　太郎', '東京都港区芝浦一丁目２番３号　サンプルハイツ２０１号'],
        [('見本生命保険相互会社', '定期付終身', '20年', '山田　太郎', '山田　花子（妻）', '一般', 86400),
         ('架空生命保険株式会社', '医療保険', '終身', '山田　太郎', '山田　太郎（本人）', '一般', 31200),
         ('見本生命保険相互会社', '個人年金保険', '10年', '山田　太郎', '山田　太郎（本人）', '年金', 120000)],
        [('試験火災海上保険株式会社', '長期総合（建物）', '10年', '山田　太郎', '山田　太郎', '長期', 18000),
         ('試験火災海上保険株式会社', '傷害保険', '1年', '山田　太郎', '山田　一郎', '短期', 3600)],
        [('国民年金', '社会保険事務所', '山田　花子', 159600)], (0, 0),
        spouse('ヤマダ　ハナコ', '山田　花子', '昭和42年8月3日', '東京都港区芝浦一丁目２番３号', 1080000, '', 0))
    rec2 = hoken_record(
        ['100587', 'サトウ　ミチコ', '佐藤　美知子', '東京都品川区東品川九丁目８番７号'],
        [('架空生命保険株式会社', '養老保険', '15年', '佐藤　美知子', '佐藤　健（長男）', '一般', 45600)],
        [('見本損害保険株式会社', '火災保険（家財）', '1年', '佐藤　美知子', '佐藤　美知子', '短期', 2400)],
        [('国民健康保険', '品川区', '佐藤　健', 36000), ('国民年金', '社会保険事務所', '佐藤　健', 159600)],
        (84000, 0), spouse('', '', '', '', 0, '', 0))
    rec3 = hoken_record(
        ['200011', 'タナカ　ケンジ', '田中　健二', '大阪府大阪市西区見本町一丁目１０番２号'],
        [('見本生命保険相互会社', '終身保険', '終身', '田中　健二', '田中　良江（妻）', '一般', 142000),
         ('見本生命保険相互会社', '個人年金保険', '15年', '田中　健二', '田中　健二（本人）', '年金', 60000),
         ('架空共済協同組合', '生命共済', '10年', '田中　健二', '田中　修（長男）', '一般', 24000),
         ('架空生命保険株式会社', 'がん保険', '終身', '田中　良江', '田中　健二（夫）', '一般', 18000)],
        [('試験火災海上保険株式会社', '積立傷害保険', '5年', '田中　健二', '田中　健二', '長期', 24000),
         ('見本損害保険株式会社', '火災保険（建物）', '1年', '田中　健二', '田中　健二', '短期', 5200),
         ('見本損害保険株式会社', '家財保険', '1年', '田中　健二', '田中　トメ', '短期', 1500)],
        [('国民年金基金', '国民年金基金連合会', '田中　良江', 96000)], (0, 54000),
        spouse('タナカ　ヨシエ', '田中　良江', '昭和25年7月7日', '大阪府大阪市西区見本町一丁目１０番２号', 1180000,
               '雑所得（公的年金等）', 0))
    write('ss_Hoken.niv', niv('sample\\ss_Hoken.fmd', hdr1, ftr, [rec1, rec2]))
    write('ss_Hoken2.niv', niv('sample\\ss_Hoken.fmd', hdr2, ftr, [rec3]))


# --------------------------------------------------------------------------------------------
# C: 自家用車使用届 (B5 portrait, record type MRT with one row per page: nine records, nine pages)
# --------------------------------------------------------------------------------------------
def car_form():
    f = Form()
    f.lines.append('自家用車使用届,1,V,,,,,,B5,MRT,0,0,')
    f.comment('見出し行(2行目)は会社名と宛先、各レコードは従業員1人分: 1社員番号 2所属 3氏名 4フリガナ 5住所')
    f.comment('6電話 7顔写真 8車名 9型式 10年式 11色 12登録番号 13排気量 14所有者 15所有者氏名 16保険会社 17証券番号')
    f.comment('18保険期間 19対人 20対物 21搭乗者 22免許証番号 23有効期限 24免許の種類 25使用目的 26通勤経路 27片道距離 28姓')
    t = f.table(12, 10, [158], [8], 'HEADER', frame='XFRAME')
    f.data(*t.cell(1, 1), 1, size=9, ha='RIGHT', font=GOT)
    f.end_table()
    f.text(12, 18, 158, 12, '自家用車使用届', size=20, style='Bold', sw='KINTO', m=(40, 40, 0, 0))
    f.line(50, 31, 82, 0, 4, kind='DOUBLE')
    t = f.table(12, 35, [30], [7], 'HEADER', frame='XFRAME')
    f.data(*t.cell(1, 1), 2, size=11, t='`　殿')
    f.end_table()
    f.data(112, 35, 58, 7, 0, size=9, kind='DATE', t='^届出日　^yyyy^年^m^月^d^日^', ha='RIGHT')
    f.text(12, 43, 110, 10, '私は、下記の自家用車を通勤及び業務に使用したいので、自家用車使用規程を遵守することを誓約のうえ届け出ます。',
           size=9, wrap='WORDWRAP', sw='*', ha='LEFT', va='TOP', gmin=20, gmax=40)
    # the applicant, with the face photo at the right
    t = f.table(12, 56, [22, 62, 84, 120], [6, 14, 22, 30, 38], 'NORMAL')
    f.fill(*t.cell(1, 1, 1, 5))
    f.fill(*t.cell(3, 1))
    f.text(*t.cell(1, 1), '社員番号', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 1), 1, size=9, font=GOT, mode='MRT 0 300', cell=t.addr(2, 1), m=(1, 1, 0, 0))
    f.text(*t.cell(3, 1), '所　属', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(4, 1), 2, size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.text(*t.cell(1, 2), 'フリガナ', size=7, sw='KINTO', m=(2, 2, 0, 0))
    f.text(*t.cell(1, 3), '氏　名', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.merge(t, 2, 2, 4, 2)
    f.data(*t.cell(2, 2, 4, 2), 4, size=8)
    f.merge(t, 2, 3, 3, 3)
    f.data(*t.cell(2, 3, 3, 3), 3, size=14, m=(3, 1, 0, 0))
    f.data(*t.cell(4, 3), 28, size=9, mode='HANKO', ha='CENTER', color=255, m=(0, 0, 0, 0))
    f.text(*t.cell(1, 4), '住　所', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.merge(t, 2, 4, 4, 4)
    f.data(*t.cell(2, 4, 4, 4), 5, size=9, wrap='WORDWRAP')
    f.text(*t.cell(1, 5), '電　話', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.merge(t, 2, 5, 4, 5)
    f.data(*t.cell(2, 5, 4, 5), 6, size=9, font=GOT)
    f.end_table()
    f.rect(136, 56, 34, 38, 5)
    f.text(136, 56, 34, 38, '写真\\r縦４×横３', size=7, color=0x808080, sw='FIX')
    f.data(137, 57, 32, 36, 7, mode='IMAGE', kind='IMAGE', ha='CENTER', va='MIDDLE', m=(0, 0, 0, 0))
    # the car
    f.text(12, 97, 40, 6, '使用する車両', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    t = f.table(12, 104, [22, 70, 92, 126, 138, 158], [8, 16, 24], 'NORMAL', bold_v='')
    for c in (1, 3):
        f.fill(*t.cell(c, 1, c, 3))
    f.fill(*t.cell(5, 1, 5, 2))
    f.text(*t.cell(1, 1), '車　名', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 1), 8, size=10)
    f.text(*t.cell(3, 1), '型　式', size=8)
    f.data(*t.cell(4, 1), 9, size=9, font=GOT)
    f.text(*t.cell(5, 1), '色', size=8)
    f.data(*t.cell(6, 1), 11, size=9, ha='CENTER')
    f.text(*t.cell(1, 2), '登録番号', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 2), 12, size=10, mode='KAKU', ha='CENTER', m=(1, 1, 0, 0))
    f.text(*t.cell(3, 2), '排気量', size=8)
    f.data(*t.cell(4, 2), 13, size=9, kind='NC', t='`　cc', ha='RIGHT', m=(1, 3, 0, 0))
    f.text(*t.cell(5, 2), '年式', size=8)
    f.data(*t.cell(6, 2), 10, size=8, ha='CENTER', mode='FIT', wrap='NOTWORDWRAP')
    f.text(*t.cell(1, 3), '所有者', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 3), 14, size=9, kind='SEL', t='本人　　家族　　その他', ha='CENTER')
    f.text(*t.cell(3, 3), '所有者氏名', size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.merge(t, 4, 3, 6, 3)
    f.data(*t.cell(4, 3, 6, 3), 15, size=10)
    f.end_table()
    # the insurance
    f.text(12, 131, 40, 6, '任意保険', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    t = f.table(12, 138, [22, 70, 92, 158], [8, 16, 24], 'NORMAL')
    for c in (1, 3):
        f.fill(*t.cell(c, 1, c, 2))
    f.fill(*t.cell(1, 3))
    f.text(*t.cell(1, 1), '保険会社', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 1), 16, size=9, mode='FIT', wrap='NOTWORDWRAP')
    f.text(*t.cell(3, 1), '証券番号', size=8)
    f.data(*t.cell(4, 1), 17, size=9, font=GOT)
    f.text(*t.cell(1, 2), '保険期間', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 2), 18, size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.text(*t.cell(3, 2), '搭乗者', size=8)
    f.data(*t.cell(4, 2), 21, size=9, t='１名につき　`')
    f.text(*t.cell(1, 3), '補償額', size=8, sw='KINTO', m=(2, 2, 0, 0))
    x, y, w, h = f.merge(t, 2, 3, 4, 3)
    f.data(x, y, w / 2, h, 19, size=9, t='対人賠償　`', m=(2, 1, 0, 0))
    f.data(x + w / 2, y, w / 2, h, 20, size=9, t='対物賠償　`', m=(2, 1, 0, 0))
    f.line(x + w / 2, y + 1.5, 0, h - 3, 2, kind='DASH')
    f.end_table()
    # the licence: twelve digits, one per printed cell
    f.text(12, 165, 40, 6, '運転免許', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    t = f.table(12, 172, [22, 82, 104, 158], [9, 17], 'NORMAL')
    f.fill(*t.cell(1, 1, 1, 2))
    f.fill(*t.cell(3, 1))
    f.text(*t.cell(1, 1), '免許証番号', size=8, mode='FIT', wrap='NOTWORDWRAP')
    x, y, w, h = t.cell(2, 1)
    f.line(x + 5, y + 1.5, 0, h - 3, 1, count=11, px=5)
    f.data(x, y, w, h, 22, size=11, mode='BOX', font=GOT, m=(0, 0, 0, 0))
    f.text(*t.cell(3, 1), '有効期限', size=8)
    f.data(*t.cell(4, 1), 23, size=9, t='`まで有効', ha='CENTER')
    f.text(*t.cell(1, 2), '免許の種類', size=8, mode='FIT', wrap='NOTWORDWRAP')
    f.merge(t, 2, 2, 4, 2)
    f.data(*t.cell(2, 2, 4, 2), 24, size=9, kind='SEL', t='普通　　中型　　大型　　普通二輪　　大型二輪', ha='CENTER')
    f.end_table()
    # the use
    f.text(12, 193, 40, 6, '使用目的', size=10, mode='REV', font=GOT, ha='LEFT', rnd=30)
    t = f.table(12, 200, [22, 118, 136, 158], [8, 20], 'NORMAL')
    f.fill(*t.cell(1, 1, 1, 2))
    f.fill(*t.cell(3, 2))
    f.text(*t.cell(1, 1), '使用目的', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.merge(t, 2, 1, 4, 1)
    f.data(*t.cell(2, 1, 4, 1), 25, size=9, kind='RETEN', t='通勤のみ　　　　業務のみ　　　　通勤及び業務', ha='LEFT', m=(8, 2, 0, 0))
    f.text(*t.cell(1, 2), '通勤経路', size=8, sw='KINTO', m=(2, 2, 0, 0))
    f.data(*t.cell(2, 2), 26, size=9, wrap='WORDWRAP', va='TOP', m=(1.5, 1.5, 1, 1))
    f.text(*t.cell(3, 2), '片道距離', size=7, mode='VTEXT', gmax=10)
    f.data(*t.cell(4, 2), 27, size=11, t='`　km', ha='RIGHT', m=(1, 2, 0, 0))
    f.end_table()
    # approvals
    f.text(12, 225, 60, 5, '※ 車検証及び保険証券の写しを添付してください。', size=7, ha='LEFT', sw='FIX')
    f.text(12, 231, 60, 14, '承認欄', size=8, ha='LEFT', va='TOP', sw='FIX')
    t = f.table(92, 224, [26, 52, 78], [6, 20], 'NORMAL')
    f.fill(*t.cell(1, 1, 3, 1))
    for c, cap in enumerate(['総務部長', '所属長', '受付'], 1):
        f.text(*t.cell(c, 1), cap, size=8)
    f.end_table()
    f.data(12, 246, 158, 5, 0, size=8, kind='PAGE', t='1/100,-', ha='CENTER')
    return f.lines


CARS = [
    # number, dept, name, kana, surname, address, phone, photo, car, model, year, colour, plate, cc, owner,
    # owner name, insurer, policy, term, person, property, passenger, licence, until, kind, use, route, km
    ('100234', '総務部　人事課', '山田　太郎', 'ヤマダ　タロウ', '山田', '東京都港区芝浦一丁目２番３号', '03-0000-1234', 'face01.jpg',
     'サンプルセダン', 'ABC-X10', '平成１３年式', '白', '品川 500 あ 12-34', '1800', '本人', '山田　太郎',
     '見本損害保険株式会社', 'M-0123456', '平成１５年４月１日～平成１６年４月１日', '無制限', '無制限', '1,000万円',
     '301234567890', '平成１８年５月１０日', '普通', '通勤及び業務', '自宅～芝浦一丁目～本社（国道１５号経由）', '8.5'),
    ('100587', '経理部', '佐藤　美知子', 'サトウ　ミチコ', '佐藤', '東京都品川区東品川九丁目８番７号', '03-0000-5678', 'face02.bmp',
     'ミニワゴン', 'DEF-Y20', '平成１４年式', '赤', '品川 580 さ 56-78', '660', '本人', '佐藤　美知子',
     '試験火災海上保険株式会社', 'T-7788990', '平成１５年１月１０日～平成１６年１月１０日', '無制限', '2,000万円', '500万円',
     '301987654321', '平成１７年１２月１日', '普通', '通勤のみ', '自宅～天王洲～本社', '4.2'),
    ('100912', '営業部　第一課', '高橋　誠', 'タカハシ　マコト', '高橋', '神奈川県川崎市中原区例題町五丁目６番', '044-000-1111', 'face03.jpg',
     'ワンボックスＬ', 'GHI-Z30', '平成１２年式', '銀', '川崎 300 た 90-12', '2400', '家族', '高橋　和子',
     '見本損害保険株式会社', 'M-2233445', '平成１５年６月１日～平成１６年６月１日', '無制限', '無制限', '1,000万円',
     '451122334455', '平成１９年２月２８日', '中型', '業務のみ', '自宅～第三京浜～本社', '21.0'),
    ('101345', '営業部　第二課', '伊藤　由美', 'イトウ　ユミ', '伊藤', '東京都大田区試験町二丁目１番１５号', '03-0000-2222', 'face04.bmp',
     'コンパクトハッチ', 'JKL-A40', '平成１５年式', '青', '品川 501 な 34-56', '1300', '本人', '伊藤　由美',
     '架空共済協同組合', 'K-5566778', '平成１５年３月１５日～平成１６年３月１５日', '無制限', '無制限', '300万円',
     '302468013579', '平成２０年７月７日', '普通', '通勤及び業務', '自宅～環状七号線～本社', '11.3'),
    ('101678', '技術部', '渡辺　健一', 'ワタナベ　ケンイチ', '渡辺', '千葉県市川市見本一丁目２番３号', '047-000-3333', 'face05.jpg',
     'スポーツクーペ', 'MNO-B50', '平成１１年式', '黒', '習志野 300 は 78-90', '2000', '本人', '渡辺　健一',
     '試験火災海上保険株式会社', 'T-1122334', '平成１４年１２月１日～平成１５年１２月１日', '無制限', '無制限', '1,000万円',
     '501357924680', '平成１６年９月３０日', '大型', '通勤のみ', '自宅～湾岸線～本社', '25.6'),
    ('102001', '製造部', '中村　さくら', 'ナカムラ　サクラ', '中村', '埼玉県川口市例題町三丁目４番５号', '048-000-4444', 'face06.bmp',
     'ミニバン', 'PQR-C60', '平成１４年式', '緑', '川口 500 ま 11-22', '1500', '家族', '中村　修',
     '見本損害保険株式会社', 'M-9988776', '平成１５年５月２０日～平成１６年５月２０日', '無制限', '無制限', '500万円',
     '401112223334', '平成１８年１１月１１日', '普通', '業務のみ', '自宅～首都高速～本社', '18.9'),
    ('102334', '品質管理部', '小林　大輔', 'コバヤシ　ダイスケ', '小林', '東京都世田谷区見本町六丁目７番８号', '03-0000-5555', 'face07.jpg',
     'ステーションワゴン', 'STU-D70', '平成１０年式', '紺', '世田谷 300 ら 33-44', '2000', '本人', '小林　大輔',
     '架空共済協同組合', 'K-4433221', '平成１５年２月１日～平成１６年２月１日', '無制限', '無制限', '1,000万円',
     '305556667778', '平成１７年４月４日', '普通二輪', '通勤及び業務', '自宅～国道２４６号～本社', '14.7'),
    ('102667', '総務部　庶務課', '加藤　恵', 'カトウ　メグミ', '加藤', '東京都江東区試験五丁目１番２号', '03-0000-6666', 'face08.bmp',
     'シティコンパクト', 'VWX-E80', '平成１５年式', '黄', '江東 500 や 55-66', '1000', 'その他', '有限会社見本リース',
     '見本損害保険株式会社', 'M-6655443', '平成１５年７月１日～平成１６年７月１日', '無制限', '無制限', '300万円',
     '307778889990', '平成２１年１月１５日', '普通', '通勤のみ', '自宅～永代通り～本社', '6.1'),
    ('103000', '情報システム部', '吉田　翔', 'ヨシダ　ショウ', '吉田', '神奈川県横浜市港北区例題二丁目９番１０号', '045-000-7777', 'face09.jpg',
     'オフロード４ＷＤ', 'YZA-F90', '平成１３年式', '茶', '横浜 330 わ 77-88', '3000', '本人', '吉田　翔',
     '試験火災海上保険株式会社', 'T-3344556', '平成１５年８月１日～平成１６年８月１日', '無制限', '無制限', '1,000万円',
     '459990001112', '平成１９年６月６日', '大型二輪', '通勤及び業務', '自宅～第三京浜～首都高速～本社', '27.4'),
]


def car_data():
    recs = []
    for c in CARS:
        (num, dept, name, kana, surname, addr, tel, photo, car, model, year, colour, plate, cc, owner, oname,
         ins, pol, term, person, prop, pas, lic, until, kind, use, route, km) = c
        recs.append([num, dept, name, kana, addr, tel, photo, car, model, year, colour, plate, cc, owner, oname,
                     ins, pol, term, person, q(prop), q(pas), lic, until, kind, use, route, km, surname])
    write('自家用車使用届.niv', niv('sample\\自家用車使用届.fmd', ['株式会社サンプル商事', '総務部長'], ['Footer'], recs))


# Simple cartoon faces (no photographs): filled shapes on a coloured ground, 120 x 160 pixels.
FACES = [  # ground, skin, hair, hair style, glasses, mouth
    ((200, 220, 255), (255, 214, 170), (40, 30, 20), 'short', False, 'smile'),
    ((255, 220, 220), (250, 205, 165), (90, 50, 20), 'long', False, 'smile'),
    ((210, 240, 210), (235, 190, 150), (20, 20, 20), 'short', True, 'flat'),
    ((240, 230, 200), (255, 220, 185), (60, 40, 30), 'bob', False, 'smile'),
    ((220, 220, 240), (230, 185, 140), (10, 10, 10), 'spiky', False, 'open'),
    ((255, 240, 210), (255, 210, 175), (120, 70, 30), 'long', True, 'smile'),
    ((200, 230, 230), (240, 195, 150), (50, 50, 50), 'bald', True, 'flat'),
    ((250, 215, 235), (255, 218, 180), (30, 20, 10), 'bob', False, 'open'),
    ((225, 245, 200), (225, 180, 135), (70, 45, 25), 'spiky', False, 'smile'),
]


def draw_face(ground, skin, hair, style, glasses, mouth, W=120, H=160):
    img = [[ground] * W for _ in range(H)]

    def ell(cx, cy, rx, ry, col, y0=0, y1=H):
        for y in range(max(0, int(cy - ry)), min(H, int(cy + ry) + 1)):
            if not (y0 <= y < y1):
                continue
            for x in range(max(0, int(cx - rx)), min(W, int(cx + rx) + 1)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    img[y][x] = col

    def box(x0, y0, x1, y1, col):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                img[y][x] = col

    shirt = (70, 90, 140)
    ell(60, 175, 55, 40, shirt)                      # shoulders
    box(50, 110, 70, 135, skin)                      # neck
    if style in ('long', 'bob'):
        ell(60, 80 if style == 'bob' else 88, 44, 48 if style == 'bob' else 52, hair, 0, 96 if style == 'bob' else 118)
    ell(60, 78, 36, 45, skin)                        # face
    ell(24, 80, 6, 9, skin)
    ell(96, 80, 6, 9, skin)                          # ears
    if style != 'bald':
        ell(60, 52, 38, 24, hair, 0, 56)             # hair on top
    if style == 'spiky':
        for k in range(5):
            ell(30 + 15 * k, 34, 6, 10, hair)
    if style == 'bald':
        ell(26, 66, 5, 10, hair)
        ell(94, 66, 5, 10, hair)
    for ex in (46, 74):                              # eyes
        ell(ex, 76, 5, 5, (255, 255, 255))
        ell(ex, 77, 2.5, 2.5, (30, 30, 30))
        box(ex - 6, 66, ex + 6, 68, hair if style != 'bald' else (90, 70, 60))
    if glasses:
        for ex in (46, 74):
            ell(ex, 76, 10, 8, (40, 40, 40))
            ell(ex, 76, 8.5, 6.5, skin)
            ell(ex, 76, 5, 5, (255, 255, 255))
            ell(ex, 77, 2.5, 2.5, (30, 30, 30))
        box(54, 75, 66, 77, (40, 40, 40))
    ell(60, 90, 3, 5, (225, 160, 120))               # nose
    if mouth == 'smile':
        ell(60, 100, 12, 7, (180, 60, 60), 100, 108)
    elif mouth == 'open':
        ell(60, 103, 8, 6, (170, 50, 50))
    else:
        box(50, 102, 70, 104, (150, 60, 60))
    ell(38, 94, 6, 3, (250, 170, 160))
    ell(82, 94, 6, 3, (250, 170, 160))               # cheeks
    return img


def write_bmp(path, img):
    H, W = len(img), len(img[0])
    row = (W * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for (r, g, b) in img[y]:
            line += bytes((b, g, r))
        data += line + b'\0' * (row - W * 3)
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, 'wb') as f:
        f.write(head + info + data)


def faces():
    for k, look in enumerate(FACES, 1):
        name = CARS[k - 1][7]
        path = os.path.join(OUT, name)
        bmp = path if name.endswith('.bmp') else path[:-4] + '_tmp.bmp'
        write_bmp(bmp, draw_face(*look))
        if name.endswith('.jpg'):
            subprocess.run(['convert', bmp, '-quality', '90', path], check=True)
            os.remove(bmp)


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    write('ss_fuyou.fmd', fuyou_form())
    fuyou_data()
    write('ss_Hoken.fmd', hoken_form())
    hoken_data()
    write('自家用車使用届.fmd', car_form())
    car_data()
    faces()
