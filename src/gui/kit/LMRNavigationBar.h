#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace quillo {

class LMRButton;

// The bar over a navigation controller's screens: the top screen's title in the middle, a back
// button at the left while there is a screen to go back to, and the top screen's right widget.
// Its colours and title font are those of the applied appearance (Appearance).
//
// Object names for tests: "navigationBar", "navigationBarTitle", "navigationBarBackButton".
class LMRNavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 44;
    static constexpr int sidePadding = 8;
    static constexpr int backButtonWidth = 44;
    static constexpr double backImageSize = 22;
    static constexpr int shadowHeight = 1;

    explicit LMRNavigationBar(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    void setBackButtonVisible(bool visible);
    // Shows the widget at the right end; the previous one is hidden and handed back to the parent
    // it had before. nullptr shows none.
    void setRightWidget(QWidget* widget);

Q_SIGNALS:
    void backButtonPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitle();

    LMRButton* m_backButton;
    QLabel* m_titleLabel;
    QHBoxLayout* m_layout;
    QPointer<QWidget> m_rightWidget;
    QPointer<QWidget> m_rightWidgetOwner;
};

} // namespace quillo
