#pragma once

#include "providers/islamic_month_provider.h"

#include <QWidget>

namespace qalbenta {

class ShareHelper;

// "Khazanah 12 Bulan (Atur Tampilan)": which seasonal cards the home shows,
// and a way into each month's page. Opens as a bottom sheet over the
// widget's layer stack and returns at once; it keeps nothing of its own.
void showIslamicMonthOptionFolderSheet(QWidget *context, IslamicMonthProvider &provider, ShareHelper &share);

} // namespace qalbenta
