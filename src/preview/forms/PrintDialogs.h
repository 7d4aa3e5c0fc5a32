// The print dialog (printer, range: all pages, the page on screen, page numbers; an output
// file for the built-in PDF printer) and the printer-setup dialog of Pavisk.
#pragma once

#include "preview/MainFormU_Print.h"

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TPrintDialogForm : public QDialog {
public:
    // Range: "ALL", "CURPAGE" or "NUMBER" preselects the choice. DefaultPdf (CP932): the output
    // file offered while none has been chosen in this run.
    TPrintDialogForm(int JobPages, int CurrentPage, const std::string& Range, const std::string& DefaultPdf,
                     QWidget* Parent = nullptr);

    TPrintChoice Choice() const;
    int FromPage() const;
    int ToPage() const;
    // Applies the chosen printer (and the PDF file) to the current printer.
    void ApplyPrinter() const;

    QComboBox* PrinterBox = nullptr;
    QLineEdit* OutputFile = nullptr;
    QRadioButton* AllPages = nullptr;
    QRadioButton* Selection = nullptr;  // "表示中のページ"
    QRadioButton* PageNums = nullptr;
    QSpinBox* From = nullptr;
    QSpinBox* To = nullptr;

private:
    void PrinterChanged();
    QString FDefaultPdf;
};

// Printer setup: the printer to use. True on OK (the current printer is changed then).
bool Run_PrinterSetupDialog(QWidget* Parent);
