#pragma once

#include "gui/kit/LMRViewController.h"

#include <QList>

#include <memory>

namespace quillo {

class DarkBlurView;
class LMRButton;
class LMRCollectionView;
class LMRTutorial;
class LMRTutorialCollectionViewCell;

// The course overview: the available courses as a horizontal strip of large cards over a dark
// blur of the screen behind, opening on the chosen course. A card shows the course's header, its
// prerequisites (a tap on one moves the strip to that course's card; a prerequisite that is not
// available has no card and is ignored), its description and audience, and a button that enrols
// the learner, restores the course's progress and closes the overview. A tap on the blur closes
// it too; a tap on the strip does not. CourseOverview has the rules.
//
// Object names for tests: "overviewCollectionView", "overviewBlur", cards
// "LMRTutorialCollectionViewCell", their rows "prerequisiteRow", "descriptionTextView",
// "enrolButton".
class LMRExploreDetailViewController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr double descriptionTopInset = 20;
    static constexpr double descriptionSideInset = 22;
    static constexpr double headingParagraphSpacing = 10;
    static constexpr double bodyParagraphSpacing = 26;
    static constexpr double bodyMinimumLineHeight = 20;
    static constexpr int borderWidth = 1;
    static constexpr int prerequisiteIconSize = 26;
    static constexpr int prerequisiteIconLeft = 22;
    static constexpr int prerequisiteTitleSpacing = 8;
    static constexpr int prerequisiteArrowRight = 10;
    static constexpr double prerequisiteFontSize = 12.5;
    static constexpr double padHeadingFontSize = 16;
    static constexpr double phoneHeadingFontSize = 12;
    static constexpr double padBodyFontSize = 16;
    static constexpr double phoneBodyFontSize = 12.5;
    static constexpr double padFooterFontSize = 18;
    static constexpr double phoneFooterFontSize = 14;

    explicit LMRExploreDetailViewController(QWidget* parent = nullptr);

    // The course shown first; cleared once the strip has moved to it.
    const std::shared_ptr<LMRTutorial>& selectedTutorial() const { return m_selectedTutorial; }
    void setSelectedTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
        m_selectedTutorial = tutorial;
    }
    const QList<std::shared_ptr<LMRTutorial>>& tutorials() const { return m_tutorials; }
    LMRCollectionView* collectionView() const { return m_collectionView; }
    QList<LMRTutorialCollectionViewCell*> cards() const { return m_cards; }

    // Centres the course's card; nothing for none or a course without a card.
    void showDetailsForTutorial(std::shared_ptr<LMRTutorial> tutorial, bool animated);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    // As a tap on the blur around the cards.
    void escapePressed() override;

private:
    void configureCard(qsizetype index);
    void layoutStrip();
    double pageWidth() const;
    QWidget* headerViewForCollectionViewCell(LMRTutorialCollectionViewCell* card,
                                             const LMRTutorial& tutorial);
    QWidget*
    prerequisitesViewWithPrerequisiteTutorials(const QList<std::shared_ptr<LMRTutorial>>& list);
    LMRButton* prerequisiteViewForTutorial(const std::shared_ptr<LMRTutorial>& tutorial);
    QWidget* descriptionView(const LMRTutorial& tutorial);
    QWidget* footerViewForCollectionViewCell(const std::shared_ptr<LMRTutorial>& tutorial);

    std::shared_ptr<LMRTutorial> m_selectedTutorial;
    QList<std::shared_ptr<LMRTutorial>> m_tutorials;
    DarkBlurView* m_effectView = nullptr;
    LMRCollectionView* m_collectionView = nullptr;
    QList<LMRTutorialCollectionViewCell*> m_cards;
};

} // namespace quillo
