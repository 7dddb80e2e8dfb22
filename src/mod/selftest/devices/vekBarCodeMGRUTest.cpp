// The barcode manager: registering and removing barcodes by text and by tag, matching typed
// characters against the registered barcodes, the match status and index, by-pass and suspend
// modes, the notification the listeners get, and barcodes drawn into image files.

#include "vekBarCodeBase.h"
#include "vekBarCodeInfo.h"
#include "vekBarCodeMGR.h"
#include "vekDIB.h"
#include "vekFileName.h"
#include "vekListener.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include "plImage.h"

#include <vector>

namespace
{
const char* const W = "012345678912";
const char* const V = "01234567891";
const char* const U = "12345";
const char* const S = "ABCDEF";
const char* const R = "ABCDE";
const char* const Q = "ABCD";
const char* const P = "ABC";
const char* const I = "27665102";
const char* const H = "9587630198723";
const char* const O = "BarcodeMGR tester";
const char* const N = "tester tag";
const char* const M = "random tag";
const char* const G = "yet another tag";

// Keeps what each notification carried.
class Recorder : public vekListener
{
public:
    void OnNotify(vekCallbackInfo& info) override
    {
        auto& barcode = static_cast<vekBarCodeInfo&>(info);
        m_ids.push_back(info.GetId());
        m_texts.push_back(info.GetText());
        m_barcodes.push_back(barcode.GetBarcode());
    }
    std::vector<int> m_ids;
    std::vector<vekString> m_texts;
    std::vector<vekString> m_barcodes;
};
} // namespace

class vekBarCodeMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTmpUTestFile imageA(this, "barcode/ImageA.bmp");
        vekTmpUTestFile imageB(this, "barcode/ImageB.bmp");
        vekTmpUTestFile imageC(this, "barcode/ImageC.bmp");
        vekTmpUTestFile imageD(this, "barcode/ImageD.bmp");
        vekTmpUTestFile bmp(this, "barcode/BarcodeBMP.bmp");
        vekTmpUTestFile jpeg(this, "barcode/BarcodeJPEG.jpeg");
        vekTmpUTestFile jpg(this, "barcode/BarcodeJPG.jpg");
        vekTmpUTestFile png(this, "barcode/BarcodePNG.png");
        vekBarCodeMGR manager;
        int check = 0;

        const char* const items[][2] = {{W, O}, {V, O}, {U, M}, {S, O}, {R, O}, {Q, N}, {P, N}};
        for (const auto& item : items)
            Assert(check++, manager.RegisterBarcode(vekBarCodeItem(item[0], item[1])), "Could not register barcode");
        SetExpectedAsserts(1);
        Assert(check++, !manager.RegisterBarcode(vekBarCodeItem(W, O)), "Barcode already added");
        CheckExpectedAsserts(check++);
        SetExpectedAsserts(2);
        Assert(check++, manager.RegisterBarcode(vekBarCodeItem("", O)), "Barcode cannot be added if it is empty");
        CheckExpectedAsserts(check++);

        // The twelve digits of W.
        Assert(check++, manager.GetCharCount() == 0, "Char count should have been reset to 0");
        bool taken = false;
        for (int i = 0; W[i] != 0; ++i) {
            taken = manager.OnChar(W[i]);
            Assert(check++, manager.GetCharCount() == i + 1, "Counter should have incremented if char matched");
        }
        Assert(check++, taken, "Barcode has not been matched");
        Assert(check++, manager.GetMatchStatus() == 1, "Status should be matched");
        Assert(check++, manager.GetMatchIndex() != -1, "Index of barcode not found");
        manager.NotifyBarcode();

        // "ABC" twice, then a character that continues nothing.
        for (int round = 0; round < 2; ++round) {
            Assert(check++, manager.GetCharCount() == 0, "Char count should have been reset to 0");
            Assert(check++, manager.GetCharCount() == 0, "Char count should have been reset to 0");
            for (int i = 0; i < 3; ++i) {
                taken = manager.OnChar(P[i]);
                Assert(check++, manager.GetCharCount() == i + 1, "Counter should have been incremented if char matched");
            }
            if (round == 0) {
                Assert(check++, taken, "Barcode has not been matched");
                Assert(check++, manager.GetMatchStatus() == 1, "Status should be matched");
                Assert(check++, manager.GetMatchIndex() != -1, "Index of barcode not found");
                manager.NotifyBarcode();
            }
        }
        manager.OnChar('E');
        Assert(check++, manager.GetCharCount() != 4, "Counter should have been incremented if char matched");
        taken = manager.OnChar('F');
        Assert(check++, manager.GetCharCount() != 5, "Counter should have been incremented if char matched");
        Assert(check++, !taken, "Barcode has not been matched");
        Assert(check++, manager.GetMatchStatus() != 1, "Status should not be matched");
        Assert(check++, manager.GetCharCount() == 0, "Char count should have been reset to 0");
        Assert(check++, manager.GetCharCount() == 0, "Char count should have been reset to 0");
        for (int i = 0; i < 3; ++i) {
            manager.OnChar(P[i]);
            Assert(check++, manager.GetCharCount() == i + 1, "Counter should have been incremented if char matched");
        }
        taken = manager.OnChar(13);
        Assert(check++, manager.GetCharCount() != 4, "Counter should have been incremented if char matched");
        Assert(check++, !taken, "Barcode has not been matched");
        Assert(check++, manager.GetMatchStatus() == 1, "Status should be matched");
        Assert(check++, manager.GetCharCount() == 3, "Char count should be 3");

        // Removing barcodes: eight are registered.
        int count = manager.GetBarcodeCount();
        manager.UnregisterBarcode(W);
        manager.UnregisterBarcode(V);
        Assert(check++, manager.GetBarcodeCount() < count, "Size not changed after unregistering barcodes");
        count = manager.GetBarcodeCount();
        manager.UnregisterByTag(O);
        Assert(check++, manager.GetBarcodeCount() < count, "Could not unregister by tag");
        manager.UnregisterByTag(N);
        manager.UnregisterBarcode(U);
        Assert(check, manager.GetBarcodeCount() == 0, "Could not unregister by tag");
        Assert(check++, !manager.IsBarcodeRegistered(W), "String already registered with manager");
        Assert(check++, !manager.IsBarcodeRegistered(R), "String already registered with manager");
        Assert(check++, manager.RegisterBarcode(vekBarCodeItem(I, G)), "Could not register barcode");
        Assert(check++, manager.RegisterBarcode(vekBarCodeItem(H, G)), "Could not register barcode");

        // Modes.
        manager.SetSuspend(true);
        Assert(check++, manager.IsSuspended(), "Suspend mode is not on");
        manager.SetSuspend(false);
        Assert(check++, !manager.IsSuspended(), "Suspend mode is not off");
        manager.SetByPass(true);
        Assert(check++, manager.IsByPass(), "ByPass mode is not on");
        for (const char* c = "12345"; *c != 0; ++c)
            Assert(check++, manager.OnChar(*c), "Should have been true in bypass mode");
        Assert(check++, manager.GetMatchStatus() == 1, "Status should be matched");
        manager.NotifyBarcode();
        manager.SetByPass(false);
        Assert(check++, !manager.IsByPass(), "ByPass mode is not off");
        manager.SetSuspend(true);
        manager.SetByPass(false);
        Assert(check++, manager.IsSuspended() && !manager.IsByPass(), "Modes not on");
        for (int i = 0; I[i] != 0; ++i)
            Assert(check++, !manager.OnChar(I[i]), "Should have been false in bypass mode");
        manager.SetSuspend(false);
        manager.SetByPass(false);
        Assert(check++, !manager.IsSuspended() && !manager.IsByPass(), "Modes not off");

        // Images and look-ups.
        Assert(check++, vekBarCodeMGR::DrawBarcodeToFile("Code39", I, vekFileName(imageA), -1, 100, false), "Image not created");
        Assert(check++, vekBarCodeMGR::DrawBarcodeToFile("CodeEan13", H, vekFileName(imageB), -1, 100, false), "Image not created");
        Assert(check++, vekBarCodeMGR::DrawBarcodeToFile("Code39", H, vekFileName(imageC), 200, 90, true), "Image not created");
        Assert(check++, vekBarCodeMGR::DrawBarcodeToFile("CodeEan13", I, vekFileName(imageD), 100, 70, false), "Image not created");
        Assert(check++, manager.IsTagRegistered(G), "Tag is not registered");
        const vekBarCodeItem* first = manager.GetBarcodeAt(0);
        const vekBarCodeItem* second = manager.GetBarcodeAt(1);
        const vekString none("(none)");
        AssertText(check++, first != nullptr ? first->GetBarcode() : none, I, "Barcode not found");
        AssertText(check++, second != nullptr ? second->GetBarcode() : none, H, "Barcode not found");
        AssertText(check++, first != nullptr ? first->GetTag() : none, G, "Tag not found");
        AssertText(check++, second != nullptr ? second->GetTag() : none, G, "Tag not found");

        // A two-character barcode.
        manager.RegisterBarcode(vekBarCodeItem("XZ", "Tis XZ"));
        Assert(check++, manager.OnChar('X'), "Should match");
        Assert(check++, !manager.OnChar('Y'), "Should not match");
        Assert(check++, !manager.OnChar('Z'), "Should not match");
        Assert(check++, manager.GetMatchStatus() != 1, "Status should not be matched");
        Assert(check++, manager.OnChar('X'), "Should match");
        Assert(check++, manager.OnChar('X'), "Should match");
        Assert(check++, manager.OnChar('Z'), "Should match");
        Assert(check++, manager.GetMatchStatus() == 1, "Status be matched");
        manager.UnregisterBarcode(I);
        manager.UnregisterBarcode(H);
        manager.UnregisterBarcode("XZ");
        Assert(check++, manager.GetBarcodeCount() == 0, "Barcodes are still registered");

        const struct
        {
            const vekString* file;
            const char* message;
        } formats[] = {{&bmp, "Barcode image not saved as a bmp"},
                       {&jpeg, "Barcode image not saved as a jpeg"},
                       {&jpg, "Barcode image not saved as a jpg"},
                       {&png, "Barcode image not saved as a png"}};
        for (const auto& format : formats)
            Assert(check++, vekBarCodeMGR::DrawBarcodeToFile("Code39", I, vekFileName(*format.file), -1, 100, false),
                   format.message);

        TestNotifications(1000);
        TestImageWidths(1100, imageA, imageB);
        TestBufferLimit(1200);
        Assert(1300, !manager.DetectReader() && manager.GetReaderState() == 0,
               "a reader was found although no device list is part of the program");
        TestReaderLookup(1400);
        TestMatching(1500);
        return HasPassed();
    }

private:
    // Typed text, then the carriage return and a direct NotifyBarcode: the listeners hear of
    // the barcode that was read, case ignored, after any stray characters; of none otherwise.
    void TestMatching(int check)
    {
        struct Row
        {
            const char* registered;   // barcodes separated by "|"
            const char* typed;
            const char* told;         // barcodes told, separated by "|"
        };
        const Row rows[] = {
            {"ABC123", "abc123", "ABC123"},
            {"aBc", "ABC", "aBc"},
            {"ABAC", "ABABAC", "ABAC"},
            {"ABAC", "AABAC", "ABAC"},
            {"ABAC", "ABAABAC", "ABAC"},
            {"ABAC|BAD", "ABAD", "BAD"},
            {"XYZ|ABC|DEF", "ABX", ""},
            {"XYZ|ABC|DEF", "AB", ""},
            {"ABC", "ABC", "ABC"},
        };
        for (const Row& row : rows) {
            vekBarCodeMGR manager;
            Recorder recorder;
            manager.Add(&recorder);
            vekString registered(row.registered);
            for (int start = 0; start <= registered.Length();) {
                int end = registered.Find("|", start);
                if (end < 0)
                    end = registered.Length();
                vekString barcode;
                barcode.Append(registered.GetString() + start, end - start);
                manager.RegisterBarcode(vekBarCodeItem(barcode, "tag"));
                start = end + 1;
            }
            for (const char* c = row.typed; *c != 0; ++c)
                manager.OnChar(*c);
            manager.ProcessKey(13);
            manager.NotifyBarcode();
            vekString told;
            for (size_t i = 0; i < recorder.m_barcodes.size(); ++i) {
                if (i > 0)
                    told += "|";
                told += recorder.m_barcodes[i];
            }
            vekString message;
            message.Format("registered %s, typed %s: the listeners were told of the wrong barcodes", row.registered,
                           row.typed);
            AssertText(check, told, row.told, message.GetString());
            manager.Remove(&recorder);
        }
    }

    // A read barcode reaches the listeners with its tag; in by-pass mode the buffer is both.
    void TestNotifications(int check)
    {
        vekBarCodeMGR manager;
        Recorder recorder;
        manager.Add(&recorder);
        manager.RegisterBarcode(vekBarCodeItem("AB1", "first tag"));
        manager.RegisterBarcode(vekBarCodeItem("CD2", "second tag"));
        for (const char* c = "CD2"; *c != 0; ++c)
            manager.OnChar(*c);
        manager.ProcessKey(13);
        manager.SetByPass(true);
        for (const char* c = "free text"; *c != 0; ++c)
            manager.OnChar(*c);
        manager.ProcessKey(13);
        manager.ProcessKey(13); // nothing buffered: nothing to tell
        if (!Assert(check, recorder.m_ids.size() == 2, "the listener should have been told twice"))
            return;
        Assert(check + 1, recorder.m_ids[0] == vekBarCodeInfo::ID, "wrong callback id");
        AssertText(check + 2, recorder.m_texts[0], "second tag", "the notification carries the tag");
        AssertText(check + 3, recorder.m_barcodes[0], "CD2", "the notification carries the barcode");
        AssertText(check + 4, recorder.m_texts[1], "free text", "by-pass: the buffer is the tag");
        AssertText(check + 5, recorder.m_barcodes[1], "free text", "by-pass: the buffer is the barcode");
        Assert(check + 6, manager.GetCharCount() == 0, "the buffer should be empty after the notification");
        manager.Remove(&recorder);
    }

    // A width of -1 gives the barcode's own width; EAN-13 is always its 95 modules + 25.
    void TestImageWidths(int check, const vekString& code39File, const vekString& ean13File)
    {
        std::unique_ptr<vekBarCodeBase> code39 = CreateBarcodeByName("Code39");
        code39->Encode(I);
        vekBitmap image = LoadImageFile(code39File);
        Assert(check, image && image->GetWidth() == code39->GetModuleCount(),
               "a width of -1 should give an image exactly as wide as the barcode");
        for (int width : {-1, 300}) {
            vekTmpUTestFile file(this, "barcode/ImageEan.png");
            vekBarCodeMGR::DrawBarcodeToFile("CodeEan13", H, vekFileName(file), width, 80, true);
            image = LoadImageFile(file);
            vekString message;
            message.Format("an EAN-13 image asked %d wide is %d wide, expected 120", width, image ? image->GetWidth() : 0);
            Assert(check + 1, image && image->GetWidth() == 120, message);
        }
        image = LoadImageFile(ean13File);
        Assert(check + 2, image && image->GetWidth() == 120 && image->GetHeight() == 100, "EAN-13 image size");
        Assert(check + 3, !vekBarCodeMGR::DrawBarcodeToFile("Code128", I, vekFileName(code39File), -1, 100, false),
               "an unknown symbology should write nothing");
        Assert(check + 4, !vekBarCodeMGR::DrawBarcodeToFile("Code39", "", vekFileName(code39File), -1, 100, false),
               "an empty text should write nothing");
    }

    // The reader is looked up through the device lookup; the first answer is kept until a
    // refresh.
    void TestReaderLookup(int check)
    {
        bool present = true;
        vekBarCodeMGR::SetDeviceLookup([&present](const char* pattern) { return present && vekString(pattern) == "Barcode"; });
        vekBarCodeMGR manager;
        Assert(check, manager.DetectReader() && manager.GetReaderState() == 1, "a device matching Barcode is a reader");
        present = false;
        Assert(check + 1, !manager.DetectReader() && manager.GetReaderState() == 1, "the first answer is kept");
        manager.RefreshReaderPresence();
        Assert(check + 2, manager.GetReaderState() == 0, "a refresh takes the new answer");
        vekBarCodeMGR::SetDeviceLookup(nullptr);
    }

    // The 256th buffered character clears the buffer and becomes its first.
    void TestBufferLimit(int check)
    {
        vekBarCodeMGR manager;
        manager.SetByPass(true);
        for (int i = 0; i < 255; ++i)
            manager.OnChar('a');
        Assert(check, manager.GetCharCount() == 255, "255 characters should be buffered");
        Assert(check + 1, manager.OnChar('b') && manager.GetCharCount() == 1, "the 256th character should start anew");
    }
};

VEK_REGISTER_UTEST(vekBarCodeMGRUTest);
