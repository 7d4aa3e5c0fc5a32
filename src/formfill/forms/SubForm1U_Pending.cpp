// Stands in for the data-entry window until it is built.
#include "common/Y_Utility2.h"
#include "formfill/forms/SubForm1U.h"

void Run_SubForm1(QWidget*) { ShowInfo("データ入力画面はまだ作成されていません。"); }
