#pragma once
// Doubly linked list of untyped pointers with a cursor. The list owns its nodes; the
// items are disposed of only through the optional delete callback.

#include "vekContainer.h"

// Called with the list's user data and each item whose node is removed.
using vekDListDeleteCallback = void (*)(int32_t userData, void* item);

class vekDListVoidPtr : public vekContainer
{
public:
    vekDListVoidPtr();
    vekDListVoidPtr(vekDListDeleteCallback deleteCallback, int32_t userData);
    vekDListVoidPtr(const vekDListVoidPtr&) = delete;
    vekDListVoidPtr& operator=(const vekDListVoidPtr&) = delete;
    ~vekDListVoidPtr() override;

    // Removes every node, head first, passing each item to the delete callback.
    void Reset() override;
    // Removes nodes from the tail until at most n remain; never adds any.
    void Shrink(int n) override;
    void Expand() override;

    // Cursor on the head / tail; true when the list is not empty.
    bool First();
    bool Last();
    // Cursor one step on; without a cursor these act as First / Last. True while a cursor is set.
    bool Next();
    bool Prev();
    // Cursor to the index, walking from the nearest of head, cursor and tail. An index
    // outside the list clears the cursor and answers false.
    bool Seek(int index);
    int GetCursorIndex() const { return m_cursorIndex; }
    bool HasCursor() const { return m_cursorIndex != -1; }
    // The item under the cursor; null without a cursor.
    void* GetCurrent() const;
    // Unlinks the cursor node; the cursor moves to the next node, which takes the same
    // index, or is cleared after the tail. Nothing without a cursor.
    void RemoveCurrent();
    void Prepend(void* item);
    void Append(void* item);
    // After the cursor node (at the tail when there is no cursor); the cursor stays.
    void InsertAfterCurrent(void* item);
    // Before the cursor node (at the head when there is no cursor); the cursor stays on its node.
    void InsertBeforeCurrent(void* item);
    // Index of the first node holding the item, with the cursor left there; -1 and no cursor when absent.
    int IndexOf(const void* item);

private:
    friend class vekDListVoidPtrIT;

    struct Node
    {
        Node* prev;
        Node* next;
        void* item;
    };

    Node* m_head = nullptr;
    Node* m_cursor = nullptr;
    Node* m_tail = nullptr;
    int32_t m_cursorIndex = -1;
    int32_t m_userData = 0;
    vekDListDeleteCallback m_deleteCallback = nullptr;

    void ClearCursor();
};
