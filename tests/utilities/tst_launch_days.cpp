// The day rule of the silent start-up check, on local calendar days (here in Paris time).
#include "utilities/launch_days.h"

#include <QTest>
#include <QTimeZone>

class TestLaunchDays : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void due_data();
    void due();
};

void TestLaunchDays::initTestCase() {
    qputenv("TZ", "Europe/Paris");
}

void TestLaunchDays::due_data() {
    QTest::addColumn<QDateTime>("today");
    QTest::addColumn<QDateTime>("lastLaunch");
    QTest::addColumn<bool>("due");

    auto local = [](int day, int hour, int minute) {
        return QDateTime(QDate(2025, 1, day), QTime(hour, minute), Qt::LocalTime);
    };
    QTest::addRow("yesterday, one minute before midnight") << local(15, 0, 1) << local(14, 23, 59) << true;
    QTest::addRow("same day") << local(15, 23, 59) << local(15, 0, 1) << false;
    QTest::addRow("same instant") << local(15, 12, 0) << local(15, 12, 0) << false;
    QTest::addRow("a week ago") << local(22, 8, 0) << local(15, 20, 0) << true;
    QTest::addRow("previous launch in the future") << local(15, 12, 0) << local(16, 12, 0) << false;
    // 00:30 in Paris is still the day before in UTC: by UTC day numbers this would count as a new day.
    QTest::addRow("same local day across the UTC midnight") << local(15, 22, 0) << local(15, 0, 30) << false;
    // 23:30 and 00:30 in Paris fall on one UTC day, but on two local days.
    QTest::addRow("local midnight inside one UTC day") << local(15, 0, 30) << local(14, 23, 30) << true;
    QTest::addRow("no previous launch") << local(15, 12, 0) << QDateTime() << false;
    QTest::addRow("dates stored in UTC are read in local time")
        << QDateTime(QDate(2025, 1, 14), QTime(23, 30), QTimeZone::utc()) << local(14, 23, 0) << true;
}

void TestLaunchDays::due() {
    QFETCH(QDateTime, today);
    QFETCH(QDateTime, lastLaunch);
    QFETCH(bool, due);
    QCOMPARE(Fncts::IsLaterLocalDay(today, lastLaunch), due);
}

QTEST_GUILESS_MAIN(TestLaunchDays)
#include "tst_launch_days.moc"
