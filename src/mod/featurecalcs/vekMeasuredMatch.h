#pragma once
// Which nominal point a measured point has been matched to, and at what distance.
class vekMeasuredMatch
{
public:
    // Not matched: index -1, distance 1e9.
    vekMeasuredMatch() = default;
    vekMeasuredMatch(int index, double distance) : m_index(index), m_distance(distance) {}
    vekMeasuredMatch(const vekMeasuredMatch&) = default;
    vekMeasuredMatch& operator=(const vekMeasuredMatch&) = default;
    virtual ~vekMeasuredMatch();

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance) { m_distance = distance; }
    bool IsMatched() const { return m_index != -1; }

private:
    int m_index = -1;
    double m_distance = 1e9;
};
