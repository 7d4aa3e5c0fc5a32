// The layout of Pavisk's tool bar: its controls left to right, each as wide as it needs. Where
// the bar is too narrow for them all (a narrow screen, a large scale factor or font), the
// controls that do not fit go on to a further row, so that no control is squeezed over its
// neighbour and no caption is cut off.
#pragma once

#include <QLayout>
#include <QList>

class TToolBarLayout : public QLayout {
public:
    explicit TToolBarLayout(QWidget* Parent);
    ~TToolBarLayout() override;

    void addItem(QLayoutItem* Item) override;
    int count() const override;
    QLayoutItem* itemAt(int Index) const override;
    QLayoutItem* takeAt(int Index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int Width) const override;
    QSize sizeHint() const override;     // every control in one row
    QSize minimumSize() const override;  // the widest control
    void setGeometry(const QRect& Rect) override;

private:
    // Lays the controls out in Rect, placing them when Place is set; answers the height the
    // rows take there with the margins.
    int Arrange(const QRect& Rect, bool Place) const;
    int Gap() const;  // the spacing between controls and between rows
    QList<QLayoutItem*> Items;
};
