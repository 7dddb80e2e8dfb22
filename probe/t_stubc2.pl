{ package X; sub CLONE; }
