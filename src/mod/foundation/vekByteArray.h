#pragma once
// Growable array of bytes held in one block of storage. The capacity doubles when an
// append finds the array full. Access by index never reaches outside the array.

#include <cstdint>

class vekByteArray
{
public:
    // Length 0 with room for capacity bytes; a capacity below 1 counts as 1.
    explicit vekByteArray(int capacity);
    // Capacity and length n, the bytes copied; null bytes or n below 1 give an empty
    // array of capacity 1.
    vekByteArray(const char* bytes, int n);
    vekByteArray(const vekByteArray&) = delete;
    vekByteArray& operator=(const vekByteArray&) = delete;
    ~vekByteArray();

    void Add(uint8_t byte);
    // The byte's address for 0 <= index < length; otherwise the address of one shared
    // spare byte, never a place outside the array.
    uint8_t* GetAt(int index);
    uint8_t* GetData() { return m_data; }
    const uint8_t* GetData() const { return m_data; }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }
    // Length 0; the storage stays.
    void Clear() { m_length = 0; }
    // Index of the first equal byte; -1 when none is.
    int Find(uint8_t byte) const;
    // Doubles the capacity; the bytes are kept.
    void Increase();
    // Length n when 0 <= n <= capacity (new bytes are 0 unless written before); otherwise
    // nothing.
    void SetLength(int n);
    // Capacity n, keeping the first bytes up to the new capacity; the length is cut to n.
    // Nothing when n equals the capacity. An n below 1 gives capacity 1 and length 0.
    void Resize(int n);
    // Takes the other's capacity, length and bytes.
    void Assign(const vekByteArray& other);
    // Appends every run of decimal digits of the text as one number, keeping its low
    // 8 bits; signs and decimal points separate numbers like any other character. True
    // when the array holds at least one byte afterwards.
    bool ParseNumbers(const char* text);

private:
    uint8_t* m_data;
    int32_t m_capacity;
    int32_t m_length = 0;

    // New zeroed storage of n bytes (n >= 1) holding the first min(length, n) bytes.
    void Reallocate(int n);
};
