// The floor Pavisk's start-up is measured against: a Qt program that opens one main window the
// size Pavisk shows itself (the whole screen, maximised) with a label showing a page picture
// that fills the screen's height, as Pavisk's whole-page view does. bench_preview times it to
// the first paint of that picture as it times Pavisk (see first_paint.cpp).
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QMainWindow Window;
    const QRect Screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    const int H = std::max(100, Screen.height() - 60);
    QImage Picture(H * 210 / 297, H, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    P.drawRect(Picture.rect().adjusted(20, 20, -21, -21));
    P.drawText(60, 60, QStringLiteral("page 1"));
    P.end();
    auto* Page = new QLabel;
    Page->setAlignment(Qt::AlignCenter);
    Page->setPixmap(QPixmap::fromImage(std::move(Picture)));
    Window.setCentralWidget(Page);
    Window.setGeometry(Screen);
    Window.showMaximized();
    return App.exec();
}
