#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test program runs inside a Qt application, so timers, network replies and queued calls
// work as they do in the application.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillo-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
