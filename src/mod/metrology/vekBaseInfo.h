#pragma once
// Base of the tagged request records: the tag of the command a record belongs to and the
// error of its handling.

#include "vekError.h"
#include "vekString.h"

class vekBaseInfo
{
public:
    // Tag "BADTAG", no error.
    vekBaseInfo();
    vekBaseInfo(const vekBaseInfo& other);
    vekBaseInfo& operator=(const vekBaseInfo& other);
    virtual ~vekBaseInfo();
    // Copies the error and the tag.
    void Assign(const vekBaseInfo& other);

    const vekString& GetTag() const { return m_tag; }
    void SetTag(const vekString& tag) { m_tag = tag; }
    const vekError& GetError() const { return m_error; }
    void SetError(const vekError& error) { m_error = error; }

    // Tags equal ignoring case, and equal errors.
    bool operator==(const vekBaseInfo& other) const;
    bool operator!=(const vekBaseInfo& other) const { return !(*this == other); }

private:
    vekString m_tag;
    vekError m_error;
};
