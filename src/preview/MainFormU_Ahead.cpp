/*
 * Prepares the next preview page ahead and hands it over on request. Prepare records page Shown +
 * 1 on the calling thread with messages held back and the run state restored afterwards. It keeps
 * a dump of what the page recorded and queues the painting on a one-worker pool. Take accepts the
 * picture only for the same page, view and dump. Both go through Drop, which flags any queued
 * painting to skip.
 */
#include "preview/MainFormU_Ahead.h"

#include "formprog/Gloval_Unit.h"
#include "platform/Messages.h"
#include "preview/MainFormU_Print.h"

#include <exception>

TPageAhead::TPageAhead() = default;

TPageAhead::~TPageAhead() { Drop(); }

void TPageAhead::Drop() {
    // A task that has not begun yet sees the flag and returns an empty picture.
    if (Cancelled_) *Cancelled_ = true;
    Cancelled_.reset();
    Picture_ = {};
    Page_ = 0;
    Dump_.clear();
}

namespace {

// Loads and records job page P as the window does; false when the page cannot be shown.
bool Record_Shown(TPaviskJob& Job, int P) {
    try {
        return Job.Record_Page(P, TPagePurpose::Screen) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void TPageAhead::Prepare(TPaviskJob& Job, int Shown, const TPaperView& View) {
    Drop();
    // With "Debug.Dat" the page run leaves copies of what it ran: they stay the shown page's.
    if (Job.Printing() || Shown < 1 || Shown >= PrintRun.Job_Pages || Debug_Kept()) return;
    if (Job.PrintPreview1.GetPageCount() < 1) return;
    std::shared_ptr<const TMetafileEx> Next;
    TPrinterMetrics M;
    platform::RecordingMessageSink Held;
    {
        // Restores the shown page's run state when this block ends.
        const TPaviskJob::TKeptRunState Kept(Job);
        PrintRun.Progress_Hook = nullptr;  // the window's progress bar stays the shown page's
        platform::ScopedMessageSink Quiet(Held);
        if (Record_Shown(Job, Shown + 1) && Read_PrinterMetrics(M)) Next = Job.PrintPreview1.TakePage(0);
    }
    // Any held message means the page would show it, so nothing is kept.
    if (!Next || !Held.entries.empty()) return;
    Page_ = Shown + 1;
    View_ = View;
    Dump_ = Next->Dump();
    auto Cancelled = std::make_shared<std::atomic<bool>>(false);
    Cancelled_ = Cancelled;
    auto Task = std::make_shared<std::packaged_task<TPicture()>>([Next, M, View, Cancelled] {
        TPicture P;
        if (!*Cancelled) P.Image = Paint_PaperImage(*Next, M, View, P.PaperW, P.PaperH);
        return P;
    });
    Picture_ = Task->get_future().share();
    if (!Painter_) Painter_ = std::make_unique<platform::Workers>(1);
    Painter_->Run([Task] { (*Task)(); });
}

QImage TPageAhead::Take(TPaviskJob& Job, int Page, const TPaperView& View, int& PaperW, int& PaperH) {
    QImage Img;
    if (Holds(Page) && View == View_ && Job.PrintPreview1.GetPageCount() > 0) {
        const TMetafileEx* Now = Job.PrintPreview1.GetPage(0);
        if (Now && Now->Dump() == Dump_) {
            // Blocks until the worker has finished painting.
            const TPicture& P = Picture_.get();
            Img = P.Image;
            PaperW = P.PaperW;
            PaperH = P.PaperH;
        }
    }
    Drop();
    return Img;
}
