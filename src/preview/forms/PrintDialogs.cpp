/*
 * Builds the print dialog and the printer-setup dialog on top of the shared platform::Printer,
 * whose current index both dialogs read and change. The print dialog offers each printer, an
 * output file row that is enabled only while the chosen entry is the built-in PDF printer, and a
 * page range. The caller reads Choice, FromPage and ToPage after exec and calls ApplyPrinter to
 * push the chosen printer and file into the shared printer. The setup dialog changes the current
 * printer only when OK is pressed.
 */
#include "preview/forms/PrintDialogs.h"

#include "platform/Cp932.h"
#include "platform/Printer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Q turns CP932 text into a QString; every literal shown in these dialogs goes through it.
QString Q(std::string_view S) { return platform::FromCp932(S); }

void FillPrinters(QComboBox* Box) {
    platform::Printer& Pr = platform::Printer::Instance();
    for (const std::string& N : Pr.Printers()) Box->addItem(Q(N));
    // A negative PrinterIndex, meaning no printer is current, preselects the first entry rather
    // than leaving the box empty.
    Box->setCurrentIndex(std::max(0, Pr.PrinterIndex()));
}

// Answers by switching the shared printer to Index and asking it, then switching back to Old, so
// browsing the list does not change the printer before ApplyPrinter. An index the printer refuses
// counts as not PDF.
bool IsPdfEntry(int Index) {
    platform::Printer& Pr = platform::Printer::Instance();
    const int Old = Pr.PrinterIndex();
    if (!Pr.SetPrinterIndex(Index)) return false;
    const bool Pdf = Pr.IsBuiltInPdf();
    Pr.SetPrinterIndex(Old);
    return Pdf;
}

}  // namespace

TPrintDialogForm::TPrintDialogForm(int JobPages, int CurrentPage, const std::string& Range,
                                   const std::string& DefaultPdf, QWidget* Parent)
    : QDialog(Parent) {
    setObjectName("PrintDialog1");
    setWindowTitle(Q("印刷"));
    setMinimumWidth(460);
    auto* Layout = new QVBoxLayout(this);
    auto* PrinterGroup = new QGroupBox(Q("プリンター"), this);
    auto* Form = new QFormLayout(PrinterGroup);
    PrinterBox = new QComboBox(PrinterGroup);
    // Filled before the currentIndexChanged connection below, so filling does not call
    // PrinterChanged while OutputFile is still null.
    FillPrinters(PrinterBox);
    Form->addRow(Q("プリンター名:"), PrinterBox);
    auto* FileRow = new QWidget(PrinterGroup);
    auto* FileLayout = new QHBoxLayout(FileRow);
    FileLayout->setContentsMargins(0, 0, 0, 0);
    OutputFile = new QLineEdit(FileRow);
    const std::string& Old = platform::Printer::Instance().OutputFileName();
    FDefaultPdf = Q(DefaultPdf);
    // A file chosen earlier in this run wins over DefaultPdf.
    OutputFile->setText(Old.empty() ? FDefaultPdf : QString::fromStdString(Old));
    auto* Browse = new QPushButton(Q("参照..."), FileRow);
    FileLayout->addWidget(OutputFile);
    FileLayout->addWidget(Browse);
    Form->addRow(Q("出力ファイル:"), FileRow);
    Layout->addWidget(PrinterGroup);
    connect(Browse, &QPushButton::clicked, this, [this] {
        const QString F = QFileDialog::getSaveFileName(this, Q("出力ファイル"), OutputFile->text(), "PDF (*.pdf)");
        if (!F.isEmpty()) OutputFile->setText(F);
    });
    connect(PrinterBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { PrinterChanged(); });

    auto* RangeGroup = new QGroupBox(Q("印刷範囲"), this);
    auto* RangeLayout = new QVBoxLayout(RangeGroup);
    AllPages = new QRadioButton(Q("すべて (") + QString::number(JobPages) + Q(" ページ)"), RangeGroup);
    Selection = new QRadioButton(Q("表示中のページ (") + QString::number(CurrentPage) + ")", RangeGroup);
    PageNums = new QRadioButton(Q("ページ指定"), RangeGroup);
    auto* NumRow = new QWidget(RangeGroup);
    auto* NumLayout = new QHBoxLayout(NumRow);
    NumLayout->setContentsMargins(20, 0, 0, 0);
    From = new QSpinBox(NumRow);
    To = new QSpinBox(NumRow);
    // Both spin boxes get at least the range 1..1, so a job of 0 pages still has valid bounds.
    for (QSpinBox* S : {From, To}) S->setRange(1, std::max(1, JobPages));
    From->setValue(1);
    To->setValue(std::max(1, JobPages));
    NumLayout->addWidget(new QLabel(Q("開始:"), NumRow));
    NumLayout->addWidget(From);
    NumLayout->addWidget(new QLabel(Q("終了:"), NumRow));
    NumLayout->addWidget(To);
    NumLayout->addStretch();
    RangeLayout->addWidget(AllPages);
    RangeLayout->addWidget(Selection);
    RangeLayout->addWidget(PageNums);
    RangeLayout->addWidget(NumRow);
    Layout->addWidget(RangeGroup);
    (Range == "CURPAGE" ? Selection : Range == "NUMBER" ? PageNums : AllPages)->setChecked(true);
    auto EnableNums = [this] {
        From->setEnabled(PageNums->isChecked());
        To->setEnabled(PageNums->isChecked());
    };
    connect(PageNums, &QRadioButton::toggled, this, EnableNums);
    // Called once by hand so the spin boxes start disabled unless "NUMBER" preselected the
    // page-number choice.
    EnableNums();

    auto* Buttons = new QDialogButtonBox(this);
    Buttons->addButton(Q("印刷"), QDialogButtonBox::AcceptRole)->setObjectName("PrintButton");
    Buttons->addButton(Q("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Layout->addWidget(Buttons);
    // Sets the first enabled state of the file row for the preselected printer; the signal fires
    // only on later changes.
    PrinterChanged();
}

void TPrintDialogForm::PrinterChanged() {
    // The file box's parent is the whole file row, so the Browse button is enabled and disabled
    // along with it.
    OutputFile->parentWidget()->setEnabled(IsPdfEntry(PrinterBox->currentIndex()));
}

TPrintChoice TPrintDialogForm::Choice() const {
    // The checked radio button decides; AllPages is the fallback when neither of the others is
    // checked.
    if (Selection->isChecked()) return TPrintChoice::CurrentPage;
    if (PageNums->isChecked()) return TPrintChoice::PageRange;
    return TPrintChoice::AllPages;
}

int TPrintDialogForm::FromPage() const { return From->value(); }
int TPrintDialogForm::ToPage() const { return To->value(); }

void TPrintDialogForm::ApplyPrinter() const {
    platform::Printer& Pr = platform::Printer::Instance();
    // The result of SetPrinterIndex is not checked; the PDF test below asks whichever printer is
    // current afterwards.
    Pr.SetPrinterIndex(PrinterBox->currentIndex());
    // An emptied file box means the file offered at first.
    const QString File = OutputFile->text().trimmed();
    // The file name is set only for the built-in PDF printer; other printers leave the stored name
    // as it was.
    if (Pr.IsBuiltInPdf()) Pr.SetOutputFileName((File.isEmpty() ? FDefaultPdf : File).toStdString());
}

bool Run_PrinterSetupDialog(QWidget* Parent) {
    QDialog D(Parent);
    D.setObjectName("PrinterSetupDialog1");
    D.setWindowTitle(Q("プリンターの設定"));
    auto* Layout = new QFormLayout(&D);
    auto* Box = new QComboBox(&D);
    FillPrinters(Box);
    Layout->addRow(Q("プリンター名:"), Box);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &D);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &D, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &D, &QDialog::reject);
    Layout->addRow(Buttons);
    if (D.exec() != QDialog::Accepted) return false;
    // Cancel returns false with the printer untouched; on OK the answer is whether the printer
    // accepted the index. The box and buttons are children of D and go with it.
    return platform::Printer::Instance().SetPrinterIndex(Box->currentIndex());
}
