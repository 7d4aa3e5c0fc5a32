// The date pickers and drag scrolling, with a fake calendar that records where and on which
// date it was asked to open and answers as the test tells it (or not at all).
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

#include "formbind/Xdb2Funcs.h"

namespace {

class TPickerForm : public QWidget, public TXdb2Form {
public:
    TPickerForm() : TXdb2Form(this) {
        setGeometry(50, 40, 848, 716);
        Status = new QWidget(this);
        Status->setGeometry(0, 0, 848, 19);
        Page = new QWidget(this);
        Page->setGeometry(8, 60, 830, 620);
        Sheet = new QWidget(Page);
        Sheet->setGeometry(4, 24, 820, 590);
        for (Txdb2Label*& L : Triple) {
            L = Add(new Txdb2Label(Sheet));
            L->FDBSource = "休暇届";
        }
        Cell = Add(new Txdb2Label(Sheet));
        Cell->setGeometry(120, 300, 40, 18);
        Cell->SetCaption("     ");
    }
    void SetTriple(const char* Y, const char* M, const char* D) {
        Triple[0]->SetCaption(Y);
        Triple[1]->SetCaption(M);
        Triple[2]->SetCaption(D);
    }
    std::vector<std::string> TripleCaptions() const {
        return {Triple[0]->Caption(), Triple[1]->Caption(), Triple[2]->Caption()};
    }
    void PickDate(int Top = 200, int Left = 300) {
        xdb2_PickDate(*this, Triple[0], Triple[1], Triple[2], Page, Status, Top, Left);
    }

    int HorzScrollPosition() const override { return Horz; }
    int VertScrollPosition() const override { return Vert; }
    void SetHorzScrollPosition(int P) override { Horz = P; }
    void SetVertScrollPosition(int P) override { Vert = P; }

    QWidget* Status;
    QWidget* Page;
    QWidget* Sheet;
    Txdb2Label* Triple[3];
    Txdb2Label* Cell;
    int Horz = 0, Vert = 0;
};

class Pickers : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_VelboState();
        xdb2_CalendarWindow = [this](const TCalendarRequest& R) {
            Requests.push_back(R);
            if (Answer) VelboState.DialogResultText = *Answer;
        };
    }
    void TearDown() override {
        xdb2_CalendarWindow = nullptr;
        Reset_VelboState();
    }
    // The start date the calendar was asked for last ({0, 0, 0} for today).
    std::vector<int> StartDate() const {
        if (Requests.empty()) return {};
        return {Requests.back().Year, Requests.back().Month, Requests.back().Day};
    }
    TPickerForm Form;
    std::optional<std::string> Answer;  // none: the window closes without answering
    std::vector<TCalendarRequest> Requests;
};

using Triple = std::vector<std::string>;
using Date = std::vector<int>;

}  // namespace

TEST_F(Pickers, PickDateStartsOnTheFieldsDateAndFillsTheAnswer) {
    struct Case {
        const char *Y, *M, *D;
        std::optional<std::string> Answer;
        Date Start;
        Triple After;
    };
    const Case Cases[] = {
        {"2024", "5", "1", "OK ,2024,6,3", {2024, 5, 1}, {"2024", "6", "3"}},
        {"令和", "5", "1", "OK ,2024,6,3", {0, 0, 0}, {"2024", "6", "3"}},  // no number: today
        {"2024", "", "1", "OK ,2024,6,3", {0, 0, 0}, {"2024", "6", "3"}},
        {"2024", "5", "1", "OK ,,,", {2024, 5, 1}, {"", "", ""}},       // the clear button
        {"2024", "5", "1", "ABORT", {2024, 5, 1}, {"2024", "5", "1"}},  // cancel
        {"2024", "5", "1", "", {2024, 5, 1}, {"2024", "5", "1"}},
        {"2024", "5", "1", "CANCEL", {2024, 5, 1}, {"2024", "5", "1"}},
        {"平成", "x", "1", "ABORT", {0, 0, 0}, {"", "", "1"}},  // emptied even when cancelled
        // a date past its month's end starts on the month's last day; no month day on today
        {"2023", "6", "31", "ABORT", {2023, 6, 30}, {"2023", "6", "31"}},
        {"2024", "2", "30", "ABORT", {2024, 2, 29}, {"2024", "2", "30"}},
        {"2023", "2", "29", "ABORT", {2023, 2, 28}, {"2023", "2", "29"}},
        {"2024", "13", "1", "ABORT", {0, 0, 0}, {"2024", "13", "1"}},
        {"2024", "0", "1", "ABORT", {0, 0, 0}, {"2024", "0", "1"}},
        {"2024", "5", "0", "ABORT", {0, 0, 0}, {"2024", "5", "0"}},
        {"-2024", "5", "1", "ABORT", {0, 0, 0}, {"-2024", "5", "1"}},
        {"0", "5", "1", "ABORT", {0, 0, 0}, {"0", "5", "1"}},
    };
    for (const Case& C : Cases) {
        Form.SetTriple(C.Y, C.M, C.D);
        Answer = C.Answer;
        Form.PickDate();
        EXPECT_EQ(StartDate(), C.Start) << C.Y << "/" << C.M << "/" << C.D;
        EXPECT_EQ(Form.TripleCaptions(), C.After) << C.Y << "/" << C.M << "/" << C.D << " " << *C.Answer;
    }
}

TEST_F(Pickers, ACalendarClosedWithoutAnAnswerChangesNothing) {
    // The answer of an earlier pick is still in DialogResultText: a window that closes without
    // answering must not fill it in again.
    Form.SetTriple("2024", "5", "1");
    VelboState.DialogResultText = "OK ,2024,6,3";
    Answer.reset();
    Form.PickDate();
    EXPECT_EQ(Form.TripleCaptions(), (Triple{"2024", "5", "1"}));
    EXPECT_EQ(VelboState.DialogResultText, "ABORT");

    VelboState.DialogResultText = "OK ,2024,6,3";
    EXPECT_EQ(xdb2_PickMonthDay(Form, "OK ,2023,1,2", "/", Form.Cell, Form.Page, Form.Status), "OK ,2023,1,2");
    EXPECT_EQ(Form.Cell->Caption(), "     ");

    xdb2_CalendarWindow = nullptr;  // no calendar at all
    VelboState.DialogResultText = "OK ,2024,6,3";
    Form.PickDate();
    EXPECT_EQ(Form.TripleCaptions(), (Triple{"2024", "5", "1"}));
}

TEST_F(Pickers, PickDatePlacesTheCalendarAndKeepsItAboveTheFormsBottom) {
    Answer = "ABORT";
    Form.PickDate(222, 333);
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Top, 222);
    EXPECT_EQ(Requests[0].Left, 333);
    EXPECT_EQ(Requests[0].LimitBottom, 40 + 716);
    EXPECT_EQ(Requests[0].Owner, &Form);  // the calendar stands over the form that asks
}

TEST_F(Pickers, PickMonthDayShowsTheChosenDayAndRemembersIt) {
    struct Step {
        const char* Style;
        std::optional<std::string> Answer;
        Date Start;
        const char* Caption;
        bool Remembered;  // the answer is the cell's new last pick
    };
    const Step Steps[] = {
        {"/", "OK ,2024,8,7", {0, 0, 0}, "8/7", true},
        {"/", "ABORT", {2024, 8, 7}, "8/7", false},  // opens on the date chosen before
        {"/", "OK ,2024,12,25", {2024, 8, 7}, "12/25", true},
        {"月日", "OK ,2025,1,9", {2024, 12, 25}, "1月9日", true},
        {"/", "OK ,,,", {2025, 1, 9}, "     ", true},  // the clear button: five blanks
        {"/", "OK ,2025,2,3", {0, 0, 0}, "2/3", true},
        {"/", "OK ,2025, ,3", {2025, 2, 3}, "     ", true},  // a blank month is no day
        {"/", "OK ,2024,2,30", {0, 0, 0}, "2/30", true},     // shown as answered
        {"/", std::nullopt, {2024, 2, 29}, "2/30", false},
    };
    std::string Last;
    for (const Step& S : Steps) {
        Answer = S.Answer;
        const std::string Before = Last;
        Last = xdb2_PickMonthDay(Form, Last, S.Style, Form.Cell, Form.Page, Form.Status);
        EXPECT_EQ(StartDate(), S.Start) << Before;
        EXPECT_EQ(Form.Cell->Caption(), S.Caption) << Before;
        EXPECT_EQ(Last, S.Remembered ? *S.Answer : Before);
    }
}

TEST_F(Pickers, PickMonthDayOpensBelowTheCell) {
    Answer = "ABORT";
    xdb2_PickMonthDay(Form, "", "/", Form.Cell, Form.Page, Form.Status);
    ASSERT_EQ(Requests.size(), 1u);
    // form top 40 + cell top 300 + cell height 18 + page control top 60 + status bar 19 + 33
    EXPECT_EQ(Requests[0].Top, 40 + 300 + 18 + 60 + 19 + 33);
    EXPECT_EQ(Requests[0].Owner, &Form);
    EXPECT_EQ(Requests[0].Left, 50 + 120);
    EXPECT_EQ(Requests[0].LimitBottom, 756);
    EXPECT_EQ(StartDate(), (Date{0, 0, 0}));
    // a last pick whose fields are no numbers opens on today
    xdb2_PickMonthDay(Form, "OK ,令和,8,7", "/", Form.Cell, Form.Page, Form.Status);
    EXPECT_EQ(StartDate(), (Date{0, 0, 0}));
}

TEST_F(Pickers, DragScrollsByTheDistanceFromWhereTheDragBegan) {
    constexpr TDragEvent Down = TDragEvent::MouseDown, Move = TDragEvent::MouseMove, Up = TDragEvent::MouseUp;
    struct Step {
        TDragEvent Event;
        int X, Y;
        int Horz, Vert;  // the scroll position afterwards
    };
    const Step Steps[] = {
        {Up, 0, 0, 100, 100},      // whatever an earlier test left
        {Move, 10, 10, 100, 100},  // no drag begun
        {Down, 200, 150, 100, 100}, {Move, 190, 130, 110, 120},
        {Move, 195, 140, 115, 130},  // from the point the drag began
        {Move, 210, 160, 105, 120}, {Up, 210, 160, 105, 120},
        {Move, 100, 100, 105, 120},  // after the drag
        {Down, 50, 50, 105, 120},   {Move, 60, 40, 95, 130},
        {Up, 0, 0, 95, 130},
    };
    Form.Horz = Form.Vert = 100;
    for (const Step& S : Steps) {
        xdb2_DragScroll(Form, S.Event, S.X, S.Y);
        EXPECT_EQ(Form.Horz, S.Horz) << static_cast<int>(S.Event) << " " << S.X << "," << S.Y;
        EXPECT_EQ(Form.Vert, S.Vert) << static_cast<int>(S.Event) << " " << S.X << "," << S.Y;
    }
}
