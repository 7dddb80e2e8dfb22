#pragma once
// Base of every walk over a collection. The count is read at every step, so items added
// or removed after construction are seen. Mode 2 is plain iteration; derived iterators
// may give other values a meaning.

#include <cstdint>

class vekContainer;

class vekIterator
{
public:
    static constexpr int PLAIN = 2;
    static constexpr int NO_CONTAINER = 9999999; // backward index when there is nothing to count

    // A null container gives no container and the backward index NO_CONTAINER.
    vekIterator(vekContainer* container, int mode = PLAIN);
    // Read-only walk in mode 2.
    explicit vekIterator(const vekContainer* container);
    vekIterator(const vekIterator&) = delete;
    vekIterator& operator=(const vekIterator&) = delete;
    // Clears the iterator mark of a writable container.
    virtual ~vekIterator();

    // Backward index := count, forward index := -1; answers the count. Keeps the direction.
    virtual int Reset();
    // Forward index + 1; true while below the count.
    virtual bool Next();
    // Turns the walk backwards; backward index - 1; true while not negative.
    virtual bool Prev();
    // True when the position of either direction lies inside the collection.
    virtual bool IsValid() const;
    // True at the last step of the current direction.
    virtual bool IsLast() const;

    // The backward index once Prev was called, else the forward index.
    int GetPosition() const { return m_reverse ? m_backwardIndex : m_forwardIndex; }
    // Sets both indexes.
    void SetPosition(int position);
    // The writable container, or null for a read-only walk.
    vekContainer* GetContainer() const { return m_container; }
    // The iterated container: the writable one when set, else the read-only one.
    const vekContainer* GetConstContainer() const;
    // Answers the previous mode.
    int SetMode(int mode);
    void Attach(vekContainer* container, int mode = PLAIN);
    // Read-only; the backward index is NO_CONTAINER until Reset.
    void AttachConst(const vekContainer* container, int mode = PLAIN);

protected:
    // Count of the iterated container, 0 without one.
    int GetIteratedCount() const;

    int32_t m_mode;
    int32_t m_forwardIndex = -1;
    int32_t m_backwardIndex = NO_CONTAINER;
    bool m_reverse = false;
    vekContainer* m_container = nullptr;
    const vekContainer* m_constContainer = nullptr;
};
