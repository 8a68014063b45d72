#include "logdata/values/TextPairList.h"

#include <new>
#include <utility>

TextPairList::TextPairList() {
    items_.reserve(room_);
}

TextPairList::TextPairList(const QString& english, const QString& chinese) : TextPairList() {
    add(english);
    add(chinese);
}

bool TextPairList::add(const QString& text) {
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

void TextPairList::addAll(const TextPairList& other) {
    // Read the other count first: adding an array to itself doubles it once, no more.
    const int otherCount = other.count_;
    for (int i = 0; i < otherCount; ++i) {
        const QString text = other.items_.at(i);
        add(text);
    }
}

QString TextPairList::get(int i) const {
    if (i < 0 || i >= count_)
        return QString();
    return items_.at(i);
}

void TextPairList::clear() {
    items_.clear();
    items_.reserve(room_);
    count_ = 0;
}

bool TextPairList::operator==(const TextPairList& other) const {
    return count_ == other.count_ && items_ == other.items_;
}
