// The group sums over the bound controls of a form.
#include <gtest/gtest.h>

#include <QWidget>

#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Globals.h"

namespace {

struct TField {
    std::string Caption;
    int GroupNo = 1;
    int SubNo = 1;
    bool NumPlus = true;
};

// A form of labels, each with its caption, group, sub-group and sign.
struct TSumForm {
    explicit TSumForm(const std::vector<TField>& Fields = {}) { Add(Fields); }
    void Add(const std::vector<TField>& Fields) {
        for (const auto& F : Fields) {
            auto* L = Form.Add(new Txdb2Label(&Window));
            L->SetCaption(F.Caption);
            L->GroupNo = F.GroupNo;
            L->GroupSubNo = F.SubNo;
            L->NumPlus = F.NumPlus;
        }
    }
    std::string Sum(int GroupNo = 1, int SubNo = 1, int Absolute = 0) {
        return xdb2_GroupSum(Form, GroupNo, SubNo, Absolute);
    }
    QWidget Window;
    TXdb2Form Form{&Window};
};

class SumsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_VelboState(); }
};

TEST_F(SumsTest, TheIntegerValuesOfAGroupAddUp) {
    const struct {
        std::vector<TField> Fields;
        std::string Sum, AbsoluteSum;
    } Cases[] = {
        {{{"1,000"}, {"250"}}, "1250", "1250"},
        {{{"1,000"}, {"250"}, {"abc"}}, "1250", "1250"},
        {{{"1,000"}, {"300", 1, 1, false}}, "700", "1300"},
        {{{"12.5"}, {"-40"}}, "-40", "-40"},
        {{{"-40", 1, 1, false}}, "40", "-40"},  // minus a minus; with Absolute the value as it stands
        {{{"500"}, {"500", 1, 1, false}}, "0", "1000"},
        {{{"abc"}, {""}, {"12.5"}, {"1e3"}}, "", ""},
        {{}, "", ""},
        {{{"300", -1, 1}, {"20", 1, -1}}, "320", "320"},  // groups by their absolute value
        {{{"5", 1, 2}, {"7", 2, 1}}, "", ""},
        {{{" 12"}, {"$10"}}, "28", "28"},  // what passes as a 64-bit integer text counts
    };
    for (const auto& C : Cases) {
        TSumForm F(C.Fields);
        EXPECT_EQ(F.Sum(), C.Sum) << (C.Fields.empty() ? "" : C.Fields[0].Caption);
        EXPECT_EQ(F.Sum(1, 1, 1), C.AbsoluteSum) << (C.Fields.empty() ? "" : C.Fields[0].Caption);
    }
}

TEST_F(SumsTest, MinusNineThousandNineHundredNinetyNineTakesEveryGroupOrSubGroup) {
    TSumForm F({{"1", 1, 1}, {"10", 1, 2}, {"100", 2, 1}, {"1000", -3, -2}});
    EXPECT_EQ(F.Sum(1, -9999), "11");
    EXPECT_EQ(F.Sum(-9999, 1), "101");
    EXPECT_EQ(F.Sum(-9999, -9999), "1111");
    EXPECT_EQ(F.Sum(3, 2), "1000");
    EXPECT_EQ(F.Sum(-3, 2), "");  // the argument is not made absolute
}

// A total is a value of the totals after it: values past 32 bits count whole, and a sum that
// would leave 64 bits is no sum.
TEST_F(SumsTest, TotalsPastThirtyTwoBitsDoNotWrap) {
    const struct {
        std::vector<TField> Fields;
        std::string Sum;
    } Cases[] = {
        {{{"2,000,000,000"}, {"2000000000"}, {"2147483647"}, {"-2147483648", 1, 1, false}}, "8294967295"},
        {{{"-2147483648"}, {"-2147483648"}, {"2147483648"}}, "-2147483648"},
        {{{"2,299,999,998"}, {"30,000", 1, 1, false}}, "2299969998"},
        {{{"9223372036854775807"}, {"-9223372036854775808"}}, "-1"},
        {{{"9223372036854775808"}, {"5"}}, "5"},  // no 64-bit integer
        {{{"9223372036854775807"}, {"1"}}, ""},
        {{{"-9223372036854775808"}, {"1", 1, 1, false}}, ""},
        {{{"-9223372036854775808", 1, 1, false}}, ""},  // its negation leaves 64 bits
    };
    for (const auto& C : Cases) EXPECT_EQ(TSumForm(C.Fields).Sum(), C.Sum) << C.Fields[0].Caption;
}

TEST_F(SumsTest, BoundEditsCountWithTheSignOfTheLabelBeforeThem) {
    TSumForm F;
    auto* First = F.Form.Add(new Txdb2NumEdit(&F.Window));  // before any label: plus
    First->Binding.GroupNo = First->Binding.GroupSubNo = 1;
    First->SetText("1");
    F.Add({{"100", 0, 0, false}});  // in no group of the call, yet its sign counts
    auto* L = F.Form.Add(new Txdb2LEdit(&F.Window));
    auto* C = F.Form.Add(new Txdb2CEdit(&F.Window));
    auto* R = F.Form.Add(new Txdb2REdit(&F.Window));
    auto* N = F.Form.Add(new Txdb2NumEdit(&F.Window));
    for (TFieldBinding* B : {&L->Binding, &C->Binding, &R->Binding, &N->Binding}) B->GroupNo = B->GroupSubNo = 1;
    L->SetText("10");
    C->SetText("100");
    R->SetText("1,000");
    N->SetText("10000");
    auto* Plain = F.Form.Add(new TLeftEdit(&F.Window));  // no class of the sums
    Plain->Binding.GroupNo = Plain->Binding.GroupSubNo = 1;
    Plain->SetText("5");
    EXPECT_EQ(F.Sum(), "-11109");
    EXPECT_EQ(F.Sum(1, 1, 1), "11111");
}

TEST(SignedValue, AnswersTheSignedIntegerTextOfOneField) {
    const struct {
        bool NumPlus;
        const char* Text;
        int Absolute;
        const char* Result;
    } Cases[] = {
        {true, "1,000", 0, "1000"},
        {false, "300", 0, "-300"},
        {false, "300", 1, "300"},
        {false, "-40", 0, "40"},
        {true, "abc", 0, ""},
        {false, "12.5", 1, ""},
        {true, "", 0, ""},
        {false, "-2147483648", 0, "2147483648"},
        {false, "2,299,999,998", 0, "-2299999998"},
        {false, "-9223372036854775808", 0, ""},
        {true, "007", 0, "007"},  // a plus field answers its text as it stands
        {false, "007", 1, "7"},
    };
    for (const auto& C : Cases) EXPECT_EQ(xdb2_SignedValue(C.NumPlus, C.Text, C.Absolute), C.Result) << C.Text;
}

}  // namespace
