#pragma once
// Makes the calling thread format and read numbers as a language with a decimal comma does
// (German where the build made its test locale, else the first such locale installed),
// for checks that texts meant for files and protocols keep "." whatever the user's
// language. The thread's number format and cached decimal separator come back when the
// object goes. Other threads are not touched.

class vekUTestCommaLocale
{
public:
    vekUTestCommaLocale();
    vekUTestCommaLocale(const vekUTestCommaLocale&) = delete;
    vekUTestCommaLocale& operator=(const vekUTestCommaLocale&) = delete;
    ~vekUTestCommaLocale();

    // False when no locale with a decimal comma could be found: numbers stay as they were.
    bool IsActive() const { return m_locale != nullptr; }
    // The locale's name; empty when none is active.
    const char* GetName() const { return m_name; }

private:
    void* m_locale = nullptr;  // the comma locale
    void* m_previous = nullptr; // the thread's locale before
    const char* m_name = "";
};
