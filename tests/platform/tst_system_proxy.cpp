// The gate before an update check's request, called on its own in a process that no limit holds: the
// request may be sent, at the call that brings Qt's proxy look-up up and at every later one, whether or
// not this system lets the gate see Qt's helper thread by its name.
#include "platform/system_proxy.h"

#include <QTest>

class TestSystemProxy : public QObject {
    Q_OBJECT
private slots:
    void requestMaySendWithoutALimit();
};

void TestSystemProxy::requestMaySendWithoutALimit() {
    QVERIFY2(platform::systemProxyLookUpRuns(), "refused at the call that brings the look-up up");
    QVERIFY2(platform::systemProxyLookUpRuns(), "refused once the look-up runs");
}

QTEST_GUILESS_MAIN(TestSystemProxy)
#include "tst_system_proxy.moc"
