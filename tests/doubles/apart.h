// Test functions that run as CTest tests of their own (tessarune_test's ROOT_ONLY and KERNEL_DEPENDENT),
// which CTest lists as skipped in its summary when they skip: a run where the administrator or the
// kernel cannot run them does not pass in silence. The program's own CTest test names them in
// TESSARUNE_TESTS_APART (separated by commas) and leaves them to those.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QTest>

namespace apart {

// Why the function running is not run here, or nullptr when it runs:
//   if (const char* why = apart::skipReason()) QSKIP(why);
inline const char* skipReason() {
    const QByteArrayList apart = qgetenv("TESSARUNE_TESTS_APART").split(',');
    return apart.contains(QByteArray(QTest::currentTestFunction())) ? "run as a CTest test of its own"
                                                                    : nullptr;
}

} // namespace apart
