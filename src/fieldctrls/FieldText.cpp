/*
 * Filters what is typed or pasted into a field. FieldText walks the text by code point, turns line
 * breaks into a blank or keeps them, and drops characters code page 932 cannot hold or the rule
 * refuses. TakeFieldText adds the single beep. TFieldTextValidator compares the edit's new text
 * with FLast, the text after the last change, to find the span a change inserted. It filters only
 * that span, cuts it to the byte limit and moves the cursor. UseFieldText installs or reuses one
 * on a QLineEdit and records its current text as assigned, so that text is never filtered.
 */
#include "fieldctrls/FieldText.h"

#include <QLineEdit>
#include <utility>

#include "common/Y_Utility2.h"
#include "platform/Cp932.h"
#include "platform/widgets/Beep.h"

namespace {

// 0x2028 and 0x2029 are the Unicode line and paragraph separators.
bool IsLineBreak(char32_t C) { return C == '\r' || C == '\n' || C == 0x2028 || C == 0x2029; }

}  // namespace

TFieldTextTaken FieldText(const QString& Text, const TFieldTextRule& Rule) {
    // UCS-4 makes a surrogate pair one character, so it is encoded, and kept or refused, whole.
    const QList<uint> Chars = Text.toUcs4();
    TFieldTextTaken Taken;
    QString& Out = Taken.Text;
    Out.reserve(Text.size());
    for (qsizetype I = 0; I < Chars.size(); ++I) {
        const char32_t C = Chars[I];
        if (IsLineBreak(C)) {
            // In one-line mode CR LF becomes one blank by also skipping the LF. A memo keeps CR
            // and LF as they are and turns the two separators into LF.
            const bool CrLf = C == '\r' && I + 1 < Chars.size() && Chars[I + 1] == '\n';
            if (Rule.OneLine)
                Out += QLatin1Char(' '), I += CrLf ? 1 : 0;
            else
                Out += C > 0xFF ? QChar('\n') : QChar(C);
            continue;
        }
        const QString One = QString::fromUcs4(&C, 1);
        // Refused is searched for the character as a substring.
        if (platform::IsCp932Encodable(C) && !Rule.Refused.contains(One))
            Out += One;
        else
            Taken.Refused = true;
    }
    return Taken;
}

QString TakeFieldText(const QString& Inserted, const TFieldTextRule& Rule) {
    TFieldTextTaken Taken = FieldText(Inserted, Rule);
    if (Taken.Refused) platform::Beep();
    return std::move(Taken.Text);
}

TTextInsertion FindInsertion(const QString& Old, const QString& New) {
    // Common prefix, then common suffix not overlapping it. Old "abc" and New "abXc" give Head 2
    // and End 3, the inserted "X". A pure deletion ("abc" to "ac") gives Head 1 and End 1, an
    // empty insertion.
    int Head = 0;
    while (Head < Old.size() && Head < New.size() && Old[Head] == New[Head]) ++Head;
    int Tail = 0;
    while (Tail < Old.size() - Head && Tail < New.size() - Head &&
           Old[Old.size() - 1 - Tail] == New[New.size() - 1 - Tail])
        ++Tail;
    return {Head, static_cast<int>(New.size()) - Tail};
}

TFieldTextValidator::TFieldTextValidator(QObject* Parent, TFieldTextRule Rule, std::function<int()> MaxBytes)
    : QValidator(Parent), FRule(std::move(Rule)), FMaxBytes(std::move(MaxBytes)) {}

QValidator::State TFieldTextValidator::validate(QString& Input, int& Pos) const {
    const TTextInsertion I = FindInsertion(FLast, Input);
    const QString Before = Input.left(I.Head), After = Input.mid(I.End);
    QString Inserted = TakeFieldText(Input.mid(I.Head, I.End - I.Head), FRule);
    // Kept counts the bytes of the surrounding text, which is never cut. When it already exceeds
    // Max, Max - Kept is negative and CutToBytes leaves nothing inserted.
    if (const int Max = FMaxBytes ? FMaxBytes() : 0; Max > 0) {
        const int Kept = static_cast<int>(platform::ToCp932(Before + After).size());
        const std::string Bytes = platform::ToCp932(Inserted);
        if (Kept + static_cast<int>(Bytes.size()) > Max) Inserted = platform::FromCp932(CutToBytes(Bytes, Max - Kept));
    }
    const QString Taken = Before + Inserted + After;
    if (Taken != Input) {
        // Lost is the number of inserted characters dropped. A cursor at or after the insertion's
        // end moves left by Lost; one inside it is held within what remains. For example, 5 pasted
        // with 2 refused moves an end cursor back 2.
        const int Lost = I.End - I.Head - static_cast<int>(Inserted.size());
        if (Pos >= I.End)
            Pos -= Lost;
        else if (Pos > I.Head)
            Pos = I.Head + std::min(Pos - I.Head, static_cast<int>(Inserted.size()));
        Input = Taken;
    }
    // Input is rewritten rather than refused, so the answer is always Acceptable. FLast must
    // follow every change for the next comparison to hold.
    FLast = Input;
    return Acceptable;
}

TFieldTextValidator* UseFieldText(QLineEdit* Edit, const TFieldTextRule& Rule) {
    // A validator already on the edit is kept with its own rule, and Rule is then unused.
    auto* V = dynamic_cast<TFieldTextValidator*>(const_cast<QValidator*>(Edit->validator()));
    if (!V) {
        V = new TFieldTextValidator(Edit, Rule);
        Edit->setValidator(V);
    }
    V->Assign(Edit->text());
    return V;
}
