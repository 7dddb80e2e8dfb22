#pragma once
// The phone numbers allowed to send commands by SMS: the XML file RegisteredPhoneList.xml in
// the user's configuration folder (GetUserConfigDirectory; the private temporary folder when
// the user has none), root "RegisteredUsers", one "User" per number holding the number as
// its "PhoneNumber". Loaded when made; numbers compare ignoring case.

#include "vekFileName.h"
#include "vekStringArray.h"

class vekRegisteredPhoneList : public vekFileName
{
public:
    // The user's list, loaded when the file exists.
    vekRegisteredPhoneList();
    ~vekRegisteredPhoneList() override;

    // Appends every number of the file to the numbers.
    using vekFileName::Load;
    void Load();
    // Adds the number to the file (made when missing) and the numbers. False, with nothing
    // changed, when the file holds it already; else whether the file was saved.
    bool AddNumber(const vekString& number);
    // Removes the first entry of the number from the file and the numbers; whether one was.
    bool RemoveNumber(const vekString& number);
    // True when the number is registered.
    bool IsInFile(const vekString& number) const;
    const vekStringArray& GetNumbers() const { return m_numbers; }
    void SetFlag(bool flag) { m_flag = flag; }
    bool GetFlag() const { return m_flag; }

private:
    vekStringArray m_numbers;
    bool m_flag = false;
};
