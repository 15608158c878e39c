#pragma once

#include "GuiTest.h"

#include "core/platform/AppPaths.h"

#include <QBoxLayout>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace quillo::test {

// Widget tests of single views: the views stand in a shown phone window, one under the other,
// and are driven through the window as a pointer would.
class ViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m_host = new RecordingViewController;
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        showWithRoot(m_host);
    }

    RecordingViewController* host() const { return m_host; }
    // Puts the view into the window below those placed earlier and lays it out.
    template <typename View> View* place(View* view) {
        auto* layout = static_cast<QVBoxLayout*>(m_host->layout());
        layout->insertWidget(layout->count() - 1, view);
        view->show();
        processEvents();
        return view;
    }

    // A press at `from` (in the widget), moves through `to` in steps, and a release at the last.
    static void drag(QWidget* widget, QPoint from, const QList<QPoint>& to) {
        QWindow* window = widget->window()->windowHandle();
        const auto inWindow = [widget](QPoint point) {
            return widget->mapTo(widget->window(), point);
        };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
        for (QPoint point : to)
            QTest::mouseMove(window, inWindow(point));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            inWindow(to.isEmpty() ? from : to.last()));
    }

    // The properties of the events of that name in the application's analytics file, in order.
    static QList<QJsonObject> events(const QString& name) { return analyticsEvents(name); }

private:
    RecordingViewController* m_host = nullptr;
};

} // namespace quillo::test
