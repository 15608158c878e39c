#include "Waiting.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillo::test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(condition, int(timeout.count()));
}

void runQueued() {
    // A zero timer fires after the zero timers started before it; a queued call runs after the
    // calls queued before it. Both are dropped with `sentinels` if the wait gives up.
    QObject sentinels;
    bool fired = false;
    // (QTimer::singleShot makes a zero wait a queued call: this is a real timer.)
    auto* timer = new QTimer(&sentinels);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [&] { fired = true; });
    timer->start(0);
    EXPECT_TRUE(waitUntil([&] { return fired; })) << "a zero timer never fired";
    bool called = false;
    QMetaObject::invokeMethod(
        &sentinels, [&] { called = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(waitUntil([&] { return called; })) << "a queued call never ran";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace quillo::test
