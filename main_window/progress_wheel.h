// The small spinning wheel shown while a worker thread runs. Its animation timer runs only while
// the wheel is visible, so an idle window wakes nobody.
#pragma once

#include <QTimer>
#include <QWidget>

class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int kSpokes = 8;
    QTimer turn_;
    int step_ = 0;
};
