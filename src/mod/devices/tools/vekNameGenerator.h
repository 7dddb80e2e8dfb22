#pragma once
// Proposes a name that is not taken yet by appending or raising a numeric suffix ("_" and a
// number). Taken names are the labels below a tree node (found by path) or the items of a
// list (compared ignoring case).

#include "vekString.h"

class vekStringList;
class vekTree;

class vekNameGenerator
{
public:
    explicit vekNameGenerator(const char* name = "");
    ~vekNameGenerator();

    void SetName(const char* name) { m_name = name; }
    const vekString& GetName() const { return m_name; }

    // The base name when it is free; otherwise stem_(n + 1), stem_(n + 2) ... up to the first
    // free one, where SplitNumber gives stem and n. An empty base name gives "".
    vekString Generate(const vekTree& node) const;
    vekString Generate(const vekStringList& list) const;
    vekString GenerateFor(const char* name, const vekTree& node);
    vekString GenerateFor(const char* name, const vekStringList& list);
    // stem_n, stem_(n + 1) ... up to the first free one: never the base name itself.
    vekString GenerateNumbered(const vekTree& node) const;
    vekString GenerateNumbered(const vekStringList& list) const;

    // The name's stem and number: the text before the last "_" that a digit follows, and that
    // one digit ("Bill_3": "Bill", 3; "Bill_10": "Bill", 1); without one the whole name and 1.
    static int SplitNumber(const vekString& name, vekString& stem);

private:
    vekString m_name;
};

// stem + "_" + number.
void FormatNumberedName(const char* stem, int number, vekString& text);
