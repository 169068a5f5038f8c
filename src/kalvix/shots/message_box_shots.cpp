// Pictures of the standard boxes for scripts/screenshot: a question with 确定/取消 and the
// usage report's error, so the pictures show Qt's own buttons in Chinese.

#include <QMessageBox>

#include "kalvix/core/report/usage_report.h"
#include "kalvix/core/simulator/simulation_page.h"
#include "kalvix/gui/app/kalvix_dlg.h"
#include "kalvix/gui/app/usage_report_runner.h"
#include "kalvix/gui/framework/message_box.h"
#include "kalvix/shots/screenshot_registry.h"

namespace kalvix::gui {

void addMessageBoxShots(ShotList& shots) {
    shots.add(QStringLiteral("question_box"), []() -> QWidget* {
        QMessageBox* box = newQuestionBox(nullptr, QString::fromUtf8(kOverspentQuestion),
                                          QString::fromUtf8(kOverspentCaption));
        box->show();
        return box;
    });
    shots.add(QStringLiteral("report_error_box"), []() -> QWidget* {
        QMessageBox* box = UsageReportRunner::newErrorBox(
            nullptr, QString::fromUtf8(CKalvixDlg::kTitle),
            QString::fromUtf8(report::failureText(report::ReportFailure::Refused)));
        box->show();
        return box;
    });
}

}  // namespace kalvix::gui
