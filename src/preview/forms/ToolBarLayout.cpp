/*
 * Lays out tool-bar controls left to right and wraps them into as many rows as the width needs.
 * Rows does the greedy row split, and Arrange either only measures the resulting height for
 * heightForWidth or also places each control. sizeHint assumes a single row, while minimumSize is
 * the widest single control, which is the layout at its narrowest. Hidden controls take neither
 * width nor height.
 */
#include "preview/forms/ToolBarLayout.h"

#include <algorithm>
#include <vector>

namespace {

// The size a control needs: its wish, never below its least nor above its most.
QSize Needed(const QLayoutItem* Item) {
    return Item->sizeHint().expandedTo(Item->minimumSize()).boundedTo(Item->maximumSize());
}

struct TRow {
    std::vector<QLayoutItem*> Items;
    int Height = 0;
};

// The controls shown, row after row, as many in each as fit into Width.
std::vector<TRow> Rows(const QList<QLayoutItem*>& Items, int Width, int Spacing) {
    std::vector<TRow> Out;
    int X = 0;
    for (QLayoutItem* Item : Items) {
        if (Item->isEmpty()) continue;  // a hidden control takes no room
        const QSize S = Needed(Item);
        // A new row starts when the control would overflow Width. With Width 100, spacing 4 and
        // widths 40, 40, 30, the first row ends at 84, and 30 more would reach 118, so the third
        // control opens row two. A control wider than Width still gets a row to itself.
        if (Out.empty() || X + Spacing + S.width() > Width) {
            Out.emplace_back();
            // Starting at minus Spacing means the first control of a row adds no gap in front of
            // it.
            X = -Spacing;
        }
        X += Spacing + S.width();
        Out.back().Items.push_back(Item);
        Out.back().Height = std::max(Out.back().Height, S.height());
    }
    return Out;
}

}  // namespace

TToolBarLayout::TToolBarLayout(QWidget* Parent) : QLayout(Parent) {}

TToolBarLayout::~TToolBarLayout() {
    while (QLayoutItem* Item = takeAt(0)) delete Item;
}

void TToolBarLayout::addItem(QLayoutItem* Item) { Items.append(Item); }

int TToolBarLayout::count() const { return static_cast<int>(Items.size()); }

QLayoutItem* TToolBarLayout::itemAt(int Index) const {
    return Index >= 0 && Index < count() ? Items.at(Index) : nullptr;
}

QLayoutItem* TToolBarLayout::takeAt(int Index) { return Index >= 0 && Index < count() ? Items.takeAt(Index) : nullptr; }

// No expanding directions: the bar's height comes from heightForWidth, not from stretching.
Qt::Orientations TToolBarLayout::expandingDirections() const { return {}; }

// spacing() can be negative, which would overlap the controls; it counts as 0 here.
int TToolBarLayout::Gap() const { return std::max(0, spacing()); }

bool TToolBarLayout::hasHeightForWidth() const { return true; }

// Measuring only: a rectangle of zero height is enough because Place is false and nothing is
// moved.
int TToolBarLayout::heightForWidth(int Width) const { return Arrange(QRect(0, 0, Width, 0), false); }

QSize TToolBarLayout::sizeHint() const {
    QSize S(0, 0);
    for (const QLayoutItem* Item : Items) {
        if (Item->isEmpty()) continue;
        const QSize N = Needed(Item);
        S.setWidth(S.width() + (S.width() > 0 ? Gap() : 0) + N.width());
        S.setHeight(std::max(S.height(), N.height()));
    }
    return S.grownBy(contentsMargins());
}

QSize TToolBarLayout::minimumSize() const {
    QSize S(0, 0);
    for (const QLayoutItem* Item : Items)
        if (!Item->isEmpty()) S = S.expandedTo(Needed(Item));
    return S.grownBy(contentsMargins());
}

void TToolBarLayout::setGeometry(const QRect& Rect) {
    QLayout::setGeometry(Rect);
    Arrange(Rect, true);
}

int TToolBarLayout::Arrange(const QRect& Rect, bool Place) const {
    const QMargins M = contentsMargins();
    const QRect Area = Rect.marginsRemoved(M);
    const std::vector<TRow> All = Rows(Items, Area.width(), Gap());
    int Used = 0;
    for (const TRow& R : All) Used += R.Height;
    Used += Gap() * std::max(0, static_cast<int>(All.size()) - 1);
    if (!Place) return Used + M.top() + M.bottom();
    // A bar taller than its rows shares the rest out among them, as one row has it all.
    const int Rest = All.empty() ? 0 : std::max(0, Area.height() - Used) / static_cast<int>(All.size());
    int Y = Area.top();
    for (const TRow& R : All) {
        int X = Area.left();
        for (QLayoutItem* Item : R.Items) {
            const int W = Needed(Item).width();
            // Each control keeps its needed width but takes the full height of its row, with its
            // share of the spare height added.
            Item->setGeometry(QRect(X, Y, W, R.Height + Rest));
            X += W + Gap();
        }
        Y += R.Height + Rest + Gap();
    }
    return Used + M.top() + M.bottom();
}
