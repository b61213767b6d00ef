% Integrals: INT and its front end INT0. %
% Load through DRIVER: each line is one pair "definer argument".          %
% The last line, STOPLOAD FALSE, tells a file loader where to stop.       %
% Needs the derivatives (dif.lsp).                                        %

% For now every integral stays unevaluated. %
PUTD (INT (FUNCTION (EX1 INDET) (INT0 EX1 INDET)))
PUTD (INT0 (FUNCTION (EX1 INDET) (LIST (' INT) EX1 INDET)))
STOPLOAD FALSE
