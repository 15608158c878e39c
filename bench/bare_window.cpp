// The baseline of the start-up benchmark: a bare Qt window of the phone's size that paints one
// label, reporting its first frame as the application does.

#include "app/FirstFrameReporter.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quillo"));
    label.resize(375, 667);
    quillo::reportFirstFrame(&label);
    label.show();
    return QApplication::exec();
}
