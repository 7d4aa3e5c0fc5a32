// The data-entry window of Velbo (TSubForm1): opened modally by the main window for the job
// in CurrentJobNo, which it hides meanwhile; it answers when the user has closed it. A job one
// of whose sheets' layouts is refused gets no window: the refusal is said, naming the file and
// line at fault.
#pragma once

class QWidget;

void Run_SubForm1(QWidget* Parent);
