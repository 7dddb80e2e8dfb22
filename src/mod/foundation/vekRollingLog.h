#pragma once
// The application log: one object per process writing time-stamped lines into
// "<folder>/[<customer>_]<product name>_<product number>_<YYYYMMDDhhmmss>.log". A line
// goes into a new file once the current one is older than the rollover time or a name
// part has changed; opening a new file deletes the oldest earlier logs of the same
// customer and product so that `FilesToKeep` of them remain beside it (only regular files
// of this user). The folder is the user's state folder (GetUserStateDirectory) unless set;
// a log file is opened only when it is this user's own file, never through a link. Nothing
// is reported: a file that cannot be opened drops lines until one can be.

#include "vekLogger.h"
#include "vekString.h"

#include <cstdint>
#include <mutex>

class vekFile;

class vekRollingLog : public vekLogger
{
public:
    // The process's log, made on first use.
    static vekRollingLog& GetInstance();

    vekRollingLog();
    ~vekRollingLog() override;

    // Reads section "Logging" of the default configuration file, when it exists: Customer,
    // Path, FilesToKeep, RolloverTime, then Enable (default: the enabled flag), which starts
    // logging unless suppressStart is set (unit-test runs).
    void ReadSettings(bool suppressStart);

    void SetProductName(const char* name);
    // Ignored when empty; otherwise a new file is begun at the next line.
    void SetProductNumber(const char* number);
    void SetCustomer(const char* customer);
    // Ignored when empty or not an existing folder.
    void SetFolder(const char* folder);
    // Ignored when negative.
    void SetFilesToKeep(int32_t count);
    // Ignored unless above 0.
    void SetRolloverTime(int32_t seconds);
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    const vekString& GetProductName() const { return m_productName; }
    const vekString& GetFolder() const { return m_folder; }
    int32_t GetFilesToKeep() const { return m_filesToKeep; }
    int32_t GetRolloverTime() const { return m_rolloverTime; }
    // The open file's name; empty when none is open.
    vekString GetFileName() const;

    // One line: time stamp, blank, message, and "\r\n" unless the format ends with a line
    // feed. Nothing while logging is off or for a null or empty format.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The text unchanged ("%" too); nothing for a null or empty text.
    void Print(const char* text) override;
    void Print(const vekString& text) override;
    // Logging on; the first line opens a file.
    void Start() override;
    // Logging off; the file is closed.
    void End() override;

private:
    bool m_enabled = false;
    vekString m_productName;
    vekString m_folder;
    vekString m_customer;
    vekString m_productNumber;
    bool m_nameChanged = false;
    int32_t m_filesToKeep = 5;
    int32_t m_rolloverTime = 3600;
    vekTimer m_fileTimer;
    vekFile* m_file = nullptr;
    std::mutex m_lock; // lines of other threads are written whole

    // Closes the file when it is too old or the name changed; opens a new one when none is
    // open, deleting old logs first.
    void RollOver();
    // Deletes this log's oldest files of the folder so that FilesToKeep remain.
    void PurgeOldFiles();
    void CloseFile();
};
