{ package X; sub CLONE; sub AUTOLOAD { 0 } }
