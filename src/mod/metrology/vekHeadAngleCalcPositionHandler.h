#pragma once
// Installs a position handler in a head-angle calculator for its own lifetime and puts the
// previous one back when it ends; nested scopes restore in reverse order.

class vekHeadAngleCalculator;
class vekPositionHandler;

class vekHeadAngleCalcPositionHandler
{
public:
    vekHeadAngleCalcPositionHandler(vekHeadAngleCalculator* calculator, vekPositionHandler* handler);
    vekHeadAngleCalcPositionHandler(const vekHeadAngleCalcPositionHandler&) = delete;
    vekHeadAngleCalcPositionHandler& operator=(const vekHeadAngleCalcPositionHandler&) = delete;
    virtual ~vekHeadAngleCalcPositionHandler();

private:
    vekHeadAngleCalculator* m_calculator;
    vekPositionHandler* m_previous = nullptr;
};
