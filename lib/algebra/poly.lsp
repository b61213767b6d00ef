% placeholder %
STOPLOAD FALSE
