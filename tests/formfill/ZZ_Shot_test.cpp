// TEMPORARY - not to commit
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include "EntryFixture.h"
#include "platform/Cp932.h"
// Grabs the entry window of jobs 1 and 2, one picture per tab with each of the two radio buttons
// chosen, into PNG files in /tmp.
TEST(ZZShot, Grab) {
    TEntryProgram P(true);
    for (int Job : {1, 2}) {
        auto W = P.Open(Job);
        for (Txdb2Label* L : std::vector<Txdb2Label*>{}) (void)L;
        W->ForEach<Txdb2Label>([&](Txdb2Label* L) {
            if (QWidget* E = W->FieldEditOf(L)) {
                (void)E;
            }
        });
        // Job 1 is grabbed on tab index 0 only, job 2 on indexes 1 and 2; the file names count
        // tabs from 1, so index 1 is saved as tab2.
        for (int Tab = (Job == 1 ? 0 : 1); Tab <= (Job == 1 ? 0 : 2); ++Tab) {
            W->zPageControl->setCurrentIndex(Tab);
            // Lets the tab change be laid out and painted before grab() copies the window.
            QApplication::processEvents();
            W->grab().save(QString("/tmp/shot_job%1_tab%2_edit.png").arg(Job).arg(Tab + 1));
            W->RadioButton2->setChecked(true);
            QApplication::processEvents();
            W->grab().save(QString("/tmp/shot_job%1_tab%2_view.png").arg(Job).arg(Tab + 1));
            W->RadioButton1->setChecked(true);
        }
    }
}
