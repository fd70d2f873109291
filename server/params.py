"""A request's parameters as the handlers read them."""


def int_param(params, key, default=0):
    """The parameter as a number; the default when it is missing or not one."""
    try:
        return int(params.get(key, default))
    except (TypeError, ValueError):
        return default
