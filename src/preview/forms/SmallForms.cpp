/*
 * Implements the program's small windows: a splash that paints its own gradient picture, a
 * zoom-limit notice that closes itself after a wait that shrinks with each showing, a progress
 * dialog for direct printing whose button raises an abort flag owned by the caller, and a dialog
 * for shifting the print area. The offset dialog keeps X and Y in millimetres with Y pointing up,
 * and moves a paper shape 2 pixels per millimetre to match. Run_PrintOffsetDialog converts the
 * caller's Y-down offsets in and out. Format_1n renders the numbers with one decimal and thousands
 * separators.
 */
#include "preview/forms/SmallForms.h"

#include "platform/Cp932.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

QFont FormFont() {
    QFont F(Q("IPAPGothic"));
    F.setPointSize(9);
    return F;
}

// Places the widget's centre on the primary screen's centre; with no screen the widget stays where
// it is.
void CentreOnScreen(QWidget* W) {
    if (QScreen* S = QGuiApplication::primaryScreen()) W->move(S->geometry().center() - W->rect().center());
}

// The splash picture: the program's name on a gradient.
class TSplashImage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Top is dark blue fading to pale blue at the bottom; the three text lines sit in fixed bands
    // 18, 70 and 100 pixels from the top of the 140-pixel-high picture.
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        QLinearGradient G(0, 0, 0, height());
        G.setColorAt(0, QColor(0x20, 0x40, 0x90));
        G.setColorAt(1, QColor(0xC0, 0xD0, 0xF0));
        P.fillRect(rect(), G);
        P.setPen(Qt::white);
        QFont Big(Q("IPAPGothic"), 22, QFont::Bold);
        P.setFont(Big);
        P.drawText(QRect(0, 18, width(), 50), Qt::AlignCenter, "Pavisk");
        QFont Small(Q("IPAPGothic"), 10);
        P.setFont(Small);
        P.drawText(QRect(0, 70, width(), 24), Qt::AlignCenter, Q("帳票のプレビューと印刷"));
        P.drawText(QRect(0, 100, width(), 24), Qt::AlignCenter, Q("準備しています..."));
    }
};

}  // namespace

// ---------------------------------------------------------------- StartUp

TStartUpForm::TStartUpForm(QWidget* Parent) : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("StartUpForm");
    setFont(FormFont());
    // The splash cannot be resized: the panel and picture below are placed by fixed geometry, not
    // a layout.
    setFixedSize(238, 152);
    auto* Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(3);
    Panel1->setGeometry(0, 0, 238, 152);
    auto* Image1 = new TSplashImage(Panel1);
    Image1->setGeometry(5, 5, 226, 140);
    Image1->setObjectName("Image1");
    CentreOnScreen(this);
}

// ---------------------------------------------------------------- Alarm

std::int16_t Alarm_Count = 0;

// The first notice stays 1380 ms and each later one 120 ms less; the eleventh stays 180 ms, and so
// does every one after it.
int Alarm_WaitMs(int N) { return N <= 11 ? 1500 - 120 * N : 180; }

TAlarmForm::TAlarmForm(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("AlarmForm");
    setFont(FormFont());
    setFixedSize(257, 74);
    auto* Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Panel1);
    auto* Inner = new QVBoxLayout(Panel1);
    Label1 = new QLabel(
        Q("これ以上、拡大・縮小はできません。\r\n\r\n全体表示は Esc を押して下さい。").replace("\r\n", "\n"), Panel1);
    Label1->setAlignment(Qt::AlignCenter);
    QFont F = Label1->font();
    F.setPixelSize(15);
    F.setBold(true);
    Label1->setFont(F);
    Label1->setStyleSheet("color: red;");
    Inner->addWidget(Label1);
    CentreOnScreen(this);
}

void TAlarmForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // At the first idle moment: count the notice and close after its wait.
    QTimer::singleShot(0, this, [this] {
        ++Alarm_Count;
        Wait = Alarm_WaitMs(Alarm_Count);
        // accept ends the exec in Show_ZoomLimitNotice, which is how the notice closes itself.
        QTimer::singleShot(Wait, this, [this] { accept(); });
    });
}

void Show_ZoomLimitNotice(QWidget* Parent) {
    TAlarmForm Form(Parent);
    // Blocks until the timer in showEvent accepts the dialog; the form is destroyed on return.
    Form.exec();
}

// ---------------------------------------------------------------- Progressing

TProgressingForm::TProgressingForm(volatile std::uint8_t* PrintAbort, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), Abort(PrintAbort) {
    setObjectName("ProgressingForm");
    setFont(FormFont());
    setWindowTitle(Q("印刷の進行状況"));
    setFixedSize(280, 62);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(4, 4, 272, 16);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont F = Label1->font();
    F.setPixelSize(15);
    Label1->setFont(F);
    Label1->setGeometry(4, 26, 190, 30);
    Label1->clear();
    SpeedButton1 = new QPushButton(Q("中断"), this);
    SpeedButton1->setGeometry(200, 28, 72, 26);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // Only raises the caller's flag; the printing loop has to poll it, and the dialog stays
        // open. A null pointer makes the button do nothing.
        if (Abort) *Abort = 1;
    });
    CentreOnScreen(this);
}

void TProgressingForm::Show_Progress(const TPrintProgress& P) {
    Label1->setText(QString::number(P.Page) + " / " + QString::number(P.Last));
    ProgressBar1->setMaximum(P.BarMaximum());
    ProgressBar1->setValue(P.BarPosition());
    // Painted now: no event is handled while the page prints, and after the last page the
    // window goes at once, so a paint left to the event loop would show the page before.
    repaint();
}

// ---------------------------------------------------------------- XY_Move

std::string Format_1n(double X) {
    char Buf[64];
    // Values within 0.05 of zero print as 0.0, so -0.04 gives "0.0" rather than "-0.0".
    std::snprintf(Buf, sizeof Buf, "%.1f", std::fabs(X) < 0.05 ? 0.0 : X);
    std::string S = Buf;
    const bool Neg = !S.empty() && S[0] == '-';
    if (Neg) S.erase(0, 1);
    const auto Dot = S.find('.');
    std::string Int = S.substr(0, Dot), Out;
    for (size_t I = 0; I < Int.size(); ++I) {
        // Puts a comma before each digit that has a multiple of three digits after it: "1234"
        // becomes "1,234", so 1234.56 formats as "1,234.6".
        if (I > 0 && (Int.size() - I) % 3 == 0) Out += ',';
        Out += Int[I];
    }
    return (Neg ? "-" : "") + Out + S.substr(Dot);
}

TXY_MoveForm::TXY_MoveForm(double OffsetX, double OffsetY, bool Landscape, QWidget* Parent)
    : QDialog(Parent), FLandscape(Landscape) {
    setObjectName("XY_MoveForm");
    setFont(FormFont());
    setWindowTitle(Q("印刷時の移動量の設定"));
    X = OffsetX;
    // The dialog counts Y upwards, the offsets come in Y down, hence the sign change.
    Y = -OffsetY;
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setStyleSheet("QFrame#Panel1 { background: #808080; }");
    Panel1->setObjectName("Panel1");
    Shape1 = new QFrame(Panel1);
    Shape1->setObjectName("Shape1");
    Shape1->setStyleSheet("background: white; border: 1px solid black;");
    Panel2 = new QFrame(this);
    auto Arrow = [this](Qt::ArrowType A, int L, int T) {
        auto* B = new QToolButton(Panel2);
        B->setArrowType(A);
        B->setGeometry(L, T, 26, 26);
        B->setAutoRepeat(true);
        return B;
    };
    SpeedButton1 = Arrow(Qt::LeftArrow, 50, 56);
    SpeedButton2 = Arrow(Qt::UpArrow, 80, 26);
    SpeedButton3 = Arrow(Qt::RightArrow, 110, 56);
    SpeedButton4 = Arrow(Qt::DownArrow, 80, 86);
    SpeedButton5 = new QPushButton(Q("ﾘｾｯﾄ"), Panel2);
    SpeedButton5->setGeometry(78, 56, 30, 26);
    lbl_X = new QLabel(Panel2);
    lbl_X->setGeometry(0, 56, 46, 26);
    lbl_X->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_Y = new QLabel(Panel2);
    lbl_Y->setGeometry(66, 2, 54, 22);
    lbl_Y->setAlignment(Qt::AlignCenter);
    auto* Label1 =
        new QLabel(Q("矢印キーを使って\r\n印字領域を\r\n移動・調整できます。").replace("\r\n", "\n"), Panel2);
    Label1->setStyleSheet("color: green;");
    Label1->setGeometry(0, 116, 160, 46);
    BitBtn1 = new QPushButton(Q("完了"), Panel2);
    BitBtn1->setGeometry(0, 166, 76, 26);
    BitBtn2 = new QPushButton(Q("中止"), Panel2);
    BitBtn2->setGeometry(84, 166, 76, 26);
    Panel2->resize(162, 194);
    // Each step is 0.5 mm and 1 pixel, keeping the 2 pixels per millimetre scale. Screen y grows
    // downwards, so the up button adds to Y but subtracts from the pixel position.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Move(-0.5, 0, -1, 0); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Move(0, 0.5, 0, -1); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { Move(0.5, 0, 1, 0); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { Move(0, -0.5, 0, 1); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { Reset(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Move_Answer keeps its initial "ABORT" if the dialog is closed any way other than these
        // two buttons.
        Move_Answer = "OK " + Format_1n(X) + " " + Format_1n(Y);
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Move_Answer = "ABORT";
        reject();
    });
    // Covers both the arrow tool buttons and the push buttons, since all derive from
    // QAbstractButton.
    for (QWidget* B : Panel2->findChildren<QAbstractButton*>()) B->installEventFilter(this);
    // The paper shape, 2 pixels per millimetre of offset from its centred place.
    if (!FLandscape) {
        Panel1->setGeometry(2, 2, 163, 230);
        Shape1->resize(134, 190);
    } else {
        Panel1->setGeometry(2, 2, 230, 175);
        Shape1->resize(190, 135);
    }
    // Centres the shape and then shifts it by the incoming offsets. In portrait the panel is 163
    // wide and the shape 134, so it is centred at x 14; OffsetX 1.5 moves it 3 pixels, to x 17.
    Shape1->move(static_cast<int>(std::lround(OffsetX * 2)) + (Panel1->width() - Shape1->width()) / 2,
                 static_cast<int>(std::lround(OffsetY * 2)) + (Panel1->height() - Shape1->height()) / 2);
    const int H = std::max(Panel1->height(), Panel2->height());
    // Panel2 sits 6 pixels right of Panel1, vertically centred on the taller of the two.
    Panel2->move(Panel1->width() + 6, (H - Panel2->height()) / 2 + 2);
    setFixedSize(Panel1->width() + 8 + Panel2->width(), H + 4);
    ShowValues();
}

void TXY_MoveForm::ShowValues() {
    lbl_X->setText(Q(Format_1n(X)));
    lbl_Y->setText(Q(Format_1n(Y)));
}

void TXY_MoveForm::Move(double DX, double DY, int PX, int PY) {
    X += DX;
    Y += DY;
    // The shape moves relative to where it is now, so repeated steps add up. Reset recentres it
    // from the panel sizes.
    Shape1->move(Shape1->x() + PX, Shape1->y() + PY);
    ShowValues();
}

void TXY_MoveForm::Reset() {
    X = Y = 0;
    Shape1->move(FLandscape ? (Panel1->width() - Shape1->width()) / 2 : (Panel1->width() - Shape1->width()) / 2,
                 (Panel1->height() - Shape1->height()) / 2);
    ShowValues();
}

bool TXY_MoveForm::Arrow_Key(int Key) {
    switch (Key) {
    case Qt::Key_Left: SpeedButton1->click(); return true;
    case Qt::Key_Up: SpeedButton2->click(); return true;
    case Qt::Key_Right: SpeedButton3->click(); return true;
    case Qt::Key_Down: SpeedButton4->click(); return true;
    default: return false;
    }
}

void TXY_MoveForm::keyPressEvent(QKeyEvent* Event) {
    // Keys other than the four arrows keep QDialog's handling, such as Esc rejecting the dialog.
    if (!Arrow_Key(Event->key())) QDialog::keyPressEvent(Event);
}

bool TXY_MoveForm::eventFilter(QObject* Watched, QEvent* Event) {
    // A focused button would take the arrow keys for moving the focus; here they move the
    // print area, as the note says.
    if (Event->type() == QEvent::KeyPress) {
        auto* K = static_cast<QKeyEvent*>(Event);
        // Only unmodified arrows are taken; an arrow with Shift or another modifier reaches the
        // button as usual.
        if (K->modifiers() == Qt::NoModifier && Arrow_Key(K->key())) return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

bool Run_PrintOffsetDialog(QWidget* Parent, double& OffsetX, double& OffsetY, bool Landscape) {
    TXY_MoveForm Form(OffsetX, OffsetY, Landscape, Parent);
    Form.exec();
    // Anything not starting with "OK" counts as abort, and the caller's offsets stay unchanged.
    if (Form.Move_Answer.rfind("OK", 0) != 0) return false;
    OffsetX = Form.X;
    // The dialog's upward Y is turned back into the caller's downward Y.
    OffsetY = -Form.Y;
    return true;
}
