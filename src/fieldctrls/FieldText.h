// What a field takes where it is typed or pasted: the one rule of the data-entry edits, the
// memos, the choice list's editor and the profile window. A character that code page 932 cannot
// hold is refused, since it would be shown and then stored and printed as "?"; so is any
// character the caller names (the profile file's separator). A one-line field takes each line
// break (CR LF, CR, LF, a line or paragraph separator) as one blank, which is what the edit
// shows for it and what the record then gives back; a memo takes it as a line break. The rule
// applies to what a change inserts, never to a value assigned to the field (a stored one shown
// stays as it is). A change whose text loses refused characters beeps once, however many it
// loses, as the numeric edit beeps for a key it refuses.
#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

struct TFieldTextRule {
    bool OneLine = true;
    QString Refused;  // further characters the field never takes
};

// Text as the field takes it, and whether the rule refused a character of it.
struct TFieldTextTaken {
    QString Text;
    bool Refused = false;
};
TFieldTextTaken FieldText(const QString& Text, const TFieldTextRule& Rule);

// The text a change inserts as the field takes it; a refusal beeps once.
QString TakeFieldText(const QString& Inserted, const TFieldTextRule& Rule);

// Where a change put its text: New is Old's first Head characters, New[Head, End), and Old's
// last New.size() - End characters.
struct TTextInsertion {
    int Head = 0;
    int End = 0;
};
TTextInsertion FindInsertion(const QString& Old, const QString& New);

// The rule on a one-line edit, with a byte limit when MaxBytes answers one above 0: what a
// change inserts is cut to the room the limit leaves beside the text that stood there (which
// stays whole, however long).
class TFieldTextValidator : public QValidator {
public:
    TFieldTextValidator(QObject* Parent, TFieldTextRule Rule, std::function<int()> MaxBytes = {});
    // The text the edit is given next is assigned, not typed: it is taken as it is.
    void Assign(const QString& Text) { FLast = Text; }
    State validate(QString& Input, int& Pos) const override;

private:
    TFieldTextRule FRule;
    std::function<int()> FMaxBytes;
    mutable QString FLast;  // the edit's text after the last change
};

// The edit's field-text validator (made with Rule when it has none yet), its text assigned.
TFieldTextValidator* UseFieldText(QLineEdit* Edit, const TFieldTextRule& Rule = {});
