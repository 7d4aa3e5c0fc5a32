/*
 * Checks TXdb2Form's registry. Components lists components in the order they were added. ForEach
 * visits only those of the given class. ForEachOf passes each component as the first listed class
 * it matches. Components added after a walk are seen by the next walk, and components that have
 * been destroyed drop out.
 */
#include "formbind/Xdb2Globals.h"

#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

#include "formbind/Xdb2Form.h"
#include "formbind/Xdb2Funcs.h"

TEST(Xdb2Form, WalksItsComponentsInTheOrderAddedAndSkipsDestroyedOnes) {
    QWidget Window;
    TXdb2Form Form(&Window);
    auto* B = Form.Add(new QWidget(&Window));
    auto* A = Form.Add(new QObject(&Window));
    auto* C = Form.Add(new QWidget(&Window));
    EXPECT_EQ(Form.Components(), (std::vector<QObject*>{B, A, C}));
    std::vector<QWidget*> Widgets;
    Form.ForEach<QWidget>([&](QWidget* W) { Widgets.push_back(W); });
    EXPECT_EQ(Widgets, (std::vector<QWidget*>{B, C}));
    // No call to the form is made: it notices the deletion by itself.
    delete B;
    EXPECT_EQ(Form.Components(), (std::vector<QObject*>{A, C}));
}

TEST(Xdb2Form, ForEachOfGivesEachComponentAsTheFirstOfTheClassesItIsAndFollowsTheRegistry) {
    QWidget Window;
    TXdb2Form Form(&Window);
    auto* Frame = Form.Add(new QFrame(&Window));
    auto* Label = Form.Add(new QLabel(&Window));  // a QFrame too: counts as the first class it is
    Form.Add(new QObject(&Window));
    auto Walk = [&] {
        std::vector<std::pair<char, QObject*>> Seen;
        Form.ForEachOf<QLabel, QFrame>(
            [&](auto* P) { Seen.emplace_back(std::is_same_v<decltype(P), QLabel*> ? 'L' : 'F', P); });
        return Seen;
    };
    using Seen = std::vector<std::pair<char, QObject*>>;
    // The QFrame is reported as 'F' because it is not a QLabel; the plain QObject matches neither
    // class and is skipped.
    EXPECT_EQ(Walk(), (Seen{{'F', Frame}, {'L', Label}}));
    auto* Later = Form.Add(new QLabel(&Window));  // a later Add is seen by the next walk
    EXPECT_EQ(Walk(), (Seen{{'F', Frame}, {'L', Label}, {'L', Later}}));
    delete Label;  // and a destroyed component drops out
    EXPECT_EQ(Walk(), (Seen{{'F', Frame}, {'L', Later}}));
}
