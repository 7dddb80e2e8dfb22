#pragma once
// What the comparator, and each command object it follows, answers about a line. It stays
// this type inside the comparator; only the plug-in layer turns it into the plug-in
// contract's codes. Each answer keeps its number (vekCMPAnswerNumber), the one the
// comparator's results have always been described by, for messages.

enum class vekCMPAnswer
{
    // Not the comparator's line: it goes on unchanged.
    NotMine = 0,
    // A command followed on its way unchanged; a reply handled (an acknowledgement, a
    // completion of a failed command, an error reply).
    Followed = 1,
    // A YQCompare the comparator answered itself.
    Answered = 2,
    // An error reply is queued for the tag (or released, for a reply that ends the command).
    Error = 3,
    // The comparator took the line: a command whose changed text is queued for the tag to go
    // to the server instead; a data reply it keeps.
    Captured = 4,
    // A completion: the comparison is done and the comparator's replies for the tag take the
    // line's place.
    Compared = 5,
};

inline int vekCMPAnswerNumber(vekCMPAnswer answer)
{
    return static_cast<int>(answer);
}
