#pragma once

#include "gui/kit/LMRViewController.h"

#include <QList>

#include <memory>
#include <optional>

class QLabel;

namespace quillo {

class DownloadTavoCollectionViewCell;
class LMRButton;
class LMRCollectionView;
class LMRTutorial;

// A sheet that promotes the maker's sibling application: its icon, a title and a text, a strip
// of tiles of the available courses and one button that opens the sibling application when it
// is installed and its store page otherwise (titled for the state when the sheet loads, deciding
// again at every tap). Every tile does what the button does. Only the close button dismisses the
// sheet, and Escape, which presses it. The presenter sets the screen it is shown from, which the
// opening reports as its source.
//
// Object names for tests: "tavoIcon", "tavoTitle", "tavoDescription", "tavoCollectionView",
// "openTavoButton", "closeButton"; tiles "DownloadTavoCollectionViewCell".
class DownloadTavoViewController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr int buttonBottom = 24;
    static constexpr int stripBottom = 48;
    static constexpr int stripHeight = 84;
    static constexpr QSize tileSize{70, 84};
    static constexpr int titleTop = 40;
    static constexpr int descriptionTop = 24;
    static constexpr int closeButtonSize = 40;
    static constexpr int closeButtonRight = 20;
    static constexpr int padCloseButtonTop = 20;
    static constexpr int phoneCloseButtonTop = 40;
    static constexpr double descriptionFontSize = 17;
    static constexpr double buttonFontSize = 18;

    explicit DownloadTavoViewController(QWidget* parent = nullptr);

    const std::optional<QString>& sourceScreen() const { return m_sourceScreen; }
    void setSourceScreen(const std::optional<QString>& source) { m_sourceScreen = source; }
    // The tiles' courses: the catalogue's available courses, once the view has loaded.
    const QList<std::shared_ptr<LMRTutorial>>& courses() const { return m_courses; }
    QList<DownloadTavoCollectionViewCell*> tiles() const { return m_tiles; }
    LMRButton* openButton() const { return m_openButton; }
    LMRButton* closeButton() const { return m_closeButton; }

    // The button's and every tile's action.
    void openOrDownloadTavo();
    // The close button's action: dismisses the sheet, animated.
    void dismissController();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();

    std::optional<QString> m_sourceScreen;
    QList<std::shared_ptr<LMRTutorial>> m_courses;
    QList<DownloadTavoCollectionViewCell*> m_tiles;
    QLabel* m_imageView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    LMRCollectionView* m_collectionView = nullptr;
    LMRButton* m_openButton = nullptr;
    LMRButton* m_closeButton = nullptr;
};

} // namespace quillo
