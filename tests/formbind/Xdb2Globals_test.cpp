#include "formbind/Xdb2Globals.h"

#include <gtest/gtest.h>

#include "formbind/Xdb2Form.h"
#include "formbind/Xdb2Funcs.h"

TEST(VelboState, ResetPutsBackTheStartValues) {
    DialogResultText = "OK x";
    FieldList[2] = "SEQID";
    RefDataColor = 1;
    EditModeFlag = 1;
    TableDelimiter = '\t';
    Reset_VelboState();
    EXPECT_EQ(DialogResultText, "");
    EXPECT_EQ(FieldList[2], "");
    EXPECT_EQ(RefDataColor, 0x0000FFu);
    EXPECT_EQ(EditModeFlag, 0);
    EXPECT_EQ(TableDelimiter, ',');
}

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
    delete B;
    EXPECT_EQ(Form.Components(), (std::vector<QObject*>{A, C}));
}
