// The data-entry window of Velbo (TSubForm1): opened modally by the main window for the job
// in CurrentJobNo; it answers when the user has closed it.
#pragma once

class QWidget;

void Run_SubForm1(QWidget* Parent);
