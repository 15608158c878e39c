#include "content/LMRChapter.h"
#include "content/LMRTutorial.h"
#include "content/LMRUniversity.h"
#include "platform/DeviceProfile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

using namespace quillo;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setOrganizationName(QStringLiteral("Quillo"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption deviceOption(
        QStringLiteral("device"),
        QStringLiteral("Screen class: phone, phone-se, phone-plus, phone-narrow, tablet, "
                       "tablet-pro or WIDTHxHEIGHT."),
        QStringLiteral("device"), QStringLiteral("phone"));
    parser.addOption(deviceOption);
    parser.process(app);
    if (const auto profile = DeviceProfile::fromName(parser.value(deviceOption)))
        DeviceProfile::setCurrent(*profile);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillo"));
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    const auto& tutorials = LMRUniversity::sharedUniversity().allTutorials();
    auto* heading =
        new QLabel(tutorials.isEmpty() ? QString() : tutorials.first()->title(), &window);
    layout->addWidget(heading);
    layout->addWidget(list);
    if (!tutorials.isEmpty()) {
        for (const auto& chapter : tutorials.first()->chapters())
            list->addItem(chapter->title());
    }
    const QSizeF size = DeviceProfile::current().screenSize;
    window.resize(size.toSize());
    window.show();
    return QApplication::exec();
}
