// Qt's shared thread pool held started: at the return its threads run, they outlive the time Qt gives an
// idle pool thread, and later work, more of it than the pool has threads, runs on those same threads;
// the pool asks the system for no other.
#include "platform/qt_thread_pool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <unistd.h>

namespace {

// The system's ids of this process's threads that Qt named as its pool's.
QSet<QString> poolThreads() {
    QSet<QString> ids;
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll() == "Thread (pooled)\n") ids.insert(task);
    }
    return ids;
}

} // namespace

class TestQtThreadPool : public QObject {
    Q_OBJECT
private slots:
    void threadsRunAtTheReturnAndServeLaterWork();
};

void TestQtThreadPool::threadsRunAtTheReturnAndServeLaterWork() {
    // Qt ends a pool thread that has waited this long for work (30 s unless set otherwise): a short
    // time here, set before the pool is kept, and the threads idle for many times that below.
    constexpr int kExpiryMs = 20;
    QThreadPool::globalInstance()->setExpiryTimeout(kExpiryMs);
    const int wanted = std::min(2, QThread::idealThreadCount());
    QCOMPARE(platform::keepThreadPoolStarted(2), wanted);
    const QSet<QString> started = poolThreads();
    QCOMPARE(started.size(), wanted);
    const QDeadlineTimer idle(25 * kExpiryMs);
    while (!idle.hasExpired() && poolThreads() == started) QThread::msleep(5);
    QVERIFY2(poolThreads() == started, "a kept thread ended once it had waited Qt's time for work");

    // Three times as many tasks as threads, each of which waits a moment: the pool queues them.
    QSemaphore done;
    QSet<QString> ran;
    QMutex ranLock;
    const int tasks = 3 * wanted;
    for (int i = 0; i < tasks; ++i)
        QThreadPool::globalInstance()->start([&] {
            QThread::msleep(5);
            {
                QMutexLocker locker(&ranLock);
                ran.insert(QString::number(::gettid()));
            }
            done.release();
        });
    QVERIFY(done.tryAcquire(tasks, 10000));
    QVERIFY2(started.contains(ran), "a task ran on a thread started after the pool was kept");
    QCOMPARE(poolThreads(), started);
}

QTEST_GUILESS_MAIN(TestQtThreadPool)
#include "tst_qt_thread_pool.moc"
