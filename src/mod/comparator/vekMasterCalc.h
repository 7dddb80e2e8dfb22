#pragma once
// The master calculation run when a master run ends or a master is loaded: the errors of
// every master item against its nominal.

class vekCMPMasterData;

class vekMasterCalc
{
public:
    vekMasterCalc();
    vekMasterCalc(const vekMasterCalc&) = delete;
    vekMasterCalc& operator=(const vekMasterCalc&) = delete;

    virtual void Calculate(vekCMPMasterData& master);
    virtual ~vekMasterCalc();
};
