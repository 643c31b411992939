// A read-only device that delivers the first `good` bytes of its data, a few at a time, then fails.
#pragma once

#include <QIODevice>
#include <algorithm>
#include <cstring>

class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray bytes, qint64 good) : bytes_(std::move(bytes)), good_(good) {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 left = std::min<qint64>(good_, bytes_.size()) - at_;
        if (left <= 0) return -1;
        const qint64 n = std::min({maxSize, left, qint64(3)});
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 good_;
    qint64 at_ = 0;
};
