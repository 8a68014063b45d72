#pragma once

#include <QList>
#include <QString>

// A growable list of texts. As a language pair, element 0 is the English text and element 1
// the Chinese one; as a plain list it holds, for example, the column titles of a log. Its room
// starts at 2 slots and grows by 2, and clear() keeps the room.
class TextPairList {
public:
    // The class name and schema under which a log file stores the array.
    static constexpr const char* kClassName = "GSStringArray";
    static constexpr int kSchema = 1;
    static constexpr int kRoomStep = 2;

    TextPairList();
    TextPairList(const QString& english, const QString& chinese);

    // Appends a copy of text, growing the room by 2 slots when it is full; an empty text is
    // kept as an empty (not null) text, so only get() outside the range gives a null text.
    // False, with nothing added, when memory runs out.
    bool add(const QString& text);
    void addAll(const TextPairList& other);
    // The text at i, or a null text when i is not in 0 .. count - 1.
    QString get(int i) const;
    int count() const { return count_; }
    int room() const { return room_; }
    void clear();

    bool operator==(const TextPairList& other) const;

private:
    QList<QString> items_;
    int count_ = 0;
    int room_ = kRoomStep;
};
