// The next page's picture made ahead, while the page shown is looked at, so that the
// next-page button finds it ready. At idle the window has job page Shown + 1 loaded and
// recorded on its own thread (the run state is the program's), with the run state of the shown
// page kept aside and put back after (TPaviskJob::TKeptRunState), so that the job holds the
// shown page as before; the picture of the recorded next page is painted on a worker thread
// meanwhile. Messages that
// the idle recording would show are held back, and then nothing is prepared: the page shows
// them when it is opened. A prepared picture is used only for the page and the view it was
// made for, and only if the page, when it is opened, records exactly what was painted.
#pragma once

#include "formdraw/PrinterUtils.h"
#include "platform/Workers.h"
#include "preview/MainFormU_Job.h"

#include <QImage>
#include <atomic>
#include <future>
#include <memory>
#include <string>

class TPageAhead {
public:
    TPageAhead();
    ~TPageAhead();  // waits for the picture being painted

    // Records job page Shown + 1 (when there is one, nothing is being printed and the page
    // run leaves no debug copies), the run state of page Shown kept, and starts painting the
    // next page's picture for View. Drops what was prepared before.
    void Prepare(TPaviskJob& Job, int Shown, const TPaperView& View);
    // The picture prepared for job page Page and View, when the page the job holds now records
    // the same; waits while it is being painted. Null otherwise. Whatever was prepared is
    // dropped.
    QImage Take(TPaviskJob& Job, int Page, const TPaperView& View, int& PaperW, int& PaperH);
    void Drop();

    // Whether a picture is prepared or being painted for page Page.
    bool Holds(int Page) const { return Page_ == Page && Picture_.valid(); }

private:
    struct TPicture {
        QImage Image;
        int PaperW = 0, PaperH = 0;
    };
    int Page_ = 0;
    TPaperView View_;
    std::string Dump_;  // what the prepared page recorded
    std::shared_ptr<std::atomic<bool>> Cancelled_;
    std::shared_future<TPicture> Picture_;
    std::unique_ptr<platform::Workers> Painter_;  // started with the first picture made ahead
};
