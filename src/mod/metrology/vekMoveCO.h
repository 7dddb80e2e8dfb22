#pragma once
// A paged list of moves that owns copies of the moves given to it. It answers questions
// about the path, limits its speed by a Z speed, hands its measuring moves on, saves and
// loads itself and writes the three plain-text move listings.

#include "vekClassBase.h"
#include "vekTypedPagedCO.h"

class vekCoordinate;
class vekMeasuredDataCO;
class vekMove;
class vekString;
class vekVPointCO;

// Persistent as "vekMoveCO", holding its moves as unnamed "vekMove" sections.
class vekMoveCO : public vekClassBase, public vekTypedPagedCO<vekMove>
{
public:
    vekMoveCO();
    vekMoveCO(const vekMoveCO& other);
    vekMoveCO& operator=(const vekMoveCO& other);
    ~vekMoveCO() override;
    // Reset, then copies of the other's moves.
    void Assign(const vekMoveCO& other);

    void Save(vekSessionSaver& saver) const override;
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Appends a copy; true.
    bool Add(const vekMove& move);
    // Copies of all the other's moves (the other may be this list).
    bool Append(const vekMoveCO& other);
    // The move at the index; null outside 0 to count - 1.
    vekMove* GetAt(int index);
    const vekMove* GetAt(int index) const;
    vekMove* GetMove(int index) { return GetAt(index); }
    const vekMove* GetMove(int index) const { return GetAt(index); }
    // False for an index outside the list; later moves move down by one.
    bool RemoveAt(int index);

    // Copies the first intermediate move; false when there is none.
    bool FindFirstIntermediate(vekMove& move) const;
    // The 1-based position of the last intermediate (measuring) move, 0 when none; the move
    // is copied when an out-move is given.
    int FindLastIntermediate(vekMove* move) const;
    int FindLastMeasuringMove(vekMove* move) const;
    // For type 8: cuts the list before its last measuring move (to nothing when there is
    // none), true. Any other type changes nothing, false.
    bool CutAtLastMeasuringMove(int type, int ignored);
    bool HasHeadMove() const;
    bool HasWMove() const;
    bool HasMachineMove() const;
    // The speed limited so that no machine step of the path exceeds the Z speed limit.
    double GetZLimitedSpeed(double speed, double zLimit, const vekCoordinate& from) const;

    virtual void AddMeasuringTargets(vekVPointCO& collection) const;
    virtual void AddMeasuringData(vekMeasuredDataCO& collection) const;

    // The listings are appended to the file (created when missing). False, reported through
    // the error manager, when the file cannot be opened or written.
    bool WriteMachineToolList(const char* path) const;
    bool WriteMeasurementList(const char* path, double tipRadius) const;
    bool WriteIppList(const char* path) const;

    // A negative n changes nothing.
    void Shrink(int n) override;

private:
    int FindLast(bool (*test)(int type), vekMove* move) const;
    static bool AppendLines(const char* path, const vekString& text);
};
