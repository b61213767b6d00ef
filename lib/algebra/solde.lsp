% Ordinary differential equations: SOLDE and the method lists. %
STOPLOAD FALSE
