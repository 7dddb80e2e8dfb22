#pragma once
// Recognises barcodes that a keyboard-wedge reader types: a window hands each typed character
// to OnChar and the carriage return to ProcessKey. A character is kept only while it continues
// some registered barcode; when it continues none, the longest end of the typed text that it
// does continue is kept instead (so stray characters before a barcode do not hide it). Case is
// ignored throughout. On the carriage return after a whole registered barcode the listeners
// (added with Add, not owned) are told which one was read. By-pass mode takes any
// text, suspend mode ignores all input. Used from the user-interface thread only.

#include "vekBarCodeItem.h"
#include "vekListenerCO.h"

#include <functional>
#include <memory>
#include <vector>

class vekFileName;

class vekBarCodeMGR : public vekListenerCO
{
public:
    static constexpr int BUFFER_SIZE = 256;

    vekBarCodeMGR();
    ~vekBarCodeMGR() override;

    // A copy is kept; false when a barcode of the same text (case ignored) is registered.
    bool RegisterBarcode(const vekBarCodeItem& item);
    // Removes the first barcode of that text (case ignored).
    void UnregisterBarcode(const vekString& barcode);
    // Removes every barcode whose tag the pattern matches anywhere.
    void UnregisterByTag(const vekString& pattern);
    bool IsBarcodeRegistered(const vekString& barcode) const;
    bool IsTagRegistered(const vekString& tag) const;
    int GetBarcodeCount() const { return static_cast<int>(m_items.size()); }
    // Null for an index outside the list.
    const vekBarCodeItem* GetBarcodeAt(int index) const;
    // Removes every barcode; the listeners stay.
    void Reset() override;

    // True when the character was kept (see the header). A carriage return is never kept.
    bool OnChar(char c);
    // On a carriage return after a match, NotifyBarcode.
    void ProcessKey(char c);
    // 1 when the buffer is a whole registered barcode (case ignored), or any text in by-pass
    // mode; 0 otherwise. Sets the match index (-1 without a match).
    int GetMatchStatus();
    int GetMatchIndex() const { return m_matchIndex; }
    // When the buffer matches (GetMatchStatus), tells the listeners of the matched barcode (in
    // by-pass mode: the buffer as barcode and tag) and clears the buffer; nothing otherwise.
    void NotifyBarcode();
    int GetCharCount() const { return m_count; }
    void ClearBuffer();
    // Switching by-pass clears the buffer; by-pass stays off while suspended.
    void SetByPass(bool byPass);
    bool IsByPass() const { return m_byPass; }
    // Suspending switches by-pass off.
    void SetSuspend(bool suspend);
    bool IsSuspended() const { return m_suspend; }

    // Whether a barcode reader is among the present devices: one whose description matches
    // "Barcode", or, when [SETTINGS] Barcode of the configuration is true, a "Cypress PS/2
    // Keyboard". The first answer is kept as the reader state.
    bool DetectReader();
    void RefreshReaderPresence() { m_readerState = DetectReader() ? 1 : 0; }
    // -1 not asked yet, 0 no reader, 1 a reader.
    int GetReaderState() const { return m_readerState; }

    // How the devices are looked up: true when a present device matches the pattern. The
    // machine's device list (vekDevices::GetDevices) unless a test puts another in its place;
    // null restores the device list.
    using DeviceLookup = std::function<bool(const char* pattern)>;
    static void SetDeviceLookup(DeviceLookup lookup);

    // Draws the text as the symbology into a picture width x height (EAN-13: always its
    // modules + 25 wide; otherwise at least the barcode's width, so -1 gives exactly it) and
    // saves it ("txt": the text). False for an empty name, text or file, an unknown symbology
    // or a failed save.
    static bool DrawBarcodeToFile(const vekString& symbology, const vekString& text, const vekFileName& file,
                                  int width, int height, bool showText);

private:
    int m_count = 0;
    char m_buffer[BUFFER_SIZE] = {};
    bool m_byPass = false;
    bool m_suspend = false;
    int m_readerState = -1;
    int m_matchIndex = -1;
    std::vector<std::unique_ptr<vekBarCodeItem>> m_items;

    // Some registered barcode starts with the n typed characters followed by c (case ignored).
    bool Continues(const char* typed, int n, char c) const;
};
