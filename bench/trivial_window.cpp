// The floor Pavisk's start-up is measured against: a Qt program that opens one main window
// painting a picture, and prints "shown" once the picture has been painted.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class TPictureView : public QWidget {
public:
    TPictureView() : picture_(600, 800, QImage::Format_RGB32) {
        picture_.fill(Qt::white);
        QPainter P(&picture_);
        P.drawRect(50, 50, 500, 700);
        P.drawText(100, 100, QStringLiteral("page 1"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, picture_);
        std::printf("shown\n");
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QMainWindow Window;
    Window.setCentralWidget(new TPictureView);
    Window.resize(640, 840);
    Window.show();
    return App.exec();
}
