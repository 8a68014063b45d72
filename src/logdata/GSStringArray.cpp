#include "GSStringArray.h"

#include <new>
#include <utility>

GSStringArray::GSStringArray() {
    items_.reserve(room_);
}

GSStringArray::GSStringArray(const QString& english, const QString& chinese) : GSStringArray() {
    add(english);
    add(chinese);
}

bool GSStringArray::add(const QString& text) {
    // Take the copy before growing: text may be one of our own items, which growing moves.
    QString copy = text.isNull() ? QStringLiteral("") : text;
    try {
        if (count_ == room_) {
            items_.reserve(room_ + kRoomStep);
            room_ += kRoomStep;
        }
        items_.append(std::move(copy));
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++count_;
    return true;
}

void GSStringArray::addAll(const GSStringArray& other) {
    // Read the other count first: adding an array to itself doubles it once, no more.
    const int otherCount = other.count_;
    for (int i = 0; i < otherCount; ++i) {
        const QString text = other.items_.at(i);
        add(text);
    }
}

QString GSStringArray::get(int i) const {
    if (i < 0 || i >= count_)
        return QString();
    return items_.at(i);
}

void GSStringArray::clear() {
    items_.clear();
    items_.reserve(room_);
    count_ = 0;
}

bool GSStringArray::operator==(const GSStringArray& other) const {
    return count_ == other.count_ && items_ == other.items_;
}
