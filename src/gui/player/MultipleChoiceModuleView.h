#pragma once

#include "gui/kit/WeakDelegate.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>

namespace quillo {

class LMRModuleMultipleChoice;
class LMRModuleMultipleChoiceOption;
class MultipleChoiceTableViewCell;

// The lesson screen, told of every tick and untick. The option is the module's own object (an
// element of its options() list), so that ticks can be told apart by identity.
class MultipleChoiceModuleViewDelegate {
public:
    virtual ~MultipleChoiceModuleViewDelegate() = default;
    virtual void selectedOption(const LMRModuleMultipleChoiceOption& option) = 0;
    virtual void deselectedOption(const LMRModuleMultipleChoiceOption& option) = 0;
};

// The multiple-choice exercise: a grey caption and, below it, one card per option in the
// module's order, 12 points apart, on the lesson background. Any number of cards can be ticked.
// The view never judges: the lesson screen does, then calls showCorrectAnswers(). The view is
// as high as its cards; it never scrolls. Without a delegate, ticks still show.
//
// Object names for tests: "multipleChoiceHeader", "multipleChoiceTable".
class MultipleChoiceModuleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int horizontalMargin = 16;
    static constexpr int verticalMargin = 8;
    static constexpr int headerSpacing = 16;
    static constexpr int footerSize = 12;

    // The view keeps the module, whose options the delegate receives.
    explicit MultipleChoiceModuleView(std::shared_ptr<const LMRModuleMultipleChoice> module,
                                      QWidget* parent = nullptr);

    MultipleChoiceModuleViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MultipleChoiceModuleViewDelegate* delegate) { m_delegate.set(delegate); }
    // The cards' area; touches inside it belong to the exercise.
    QWidget* tableView() const { return m_tableView; }
    MultipleChoiceTableViewCell* cellForSection(qsizetype section) const;
    // The ticked options, by position.
    const QSet<qsizetype>& selectedIndexPaths() const { return m_selectedIndexPaths; }
    bool showAnswers() const { return m_showAnswers; }

    // Marks every correct option with a checkmark from now on; the ticks stay and the delegate
    // hears nothing.
    void showCorrectAnswers();

private:
    void toggle(qsizetype section);

    WeakDelegate<MultipleChoiceModuleViewDelegate> m_delegate;
    std::shared_ptr<const LMRModuleMultipleChoice> m_module;
    QWidget* m_tableView;
    QList<MultipleChoiceTableViewCell*> m_cells;
    QSet<qsizetype> m_selectedIndexPaths;
    bool m_showAnswers = false;
};

} // namespace quillo
